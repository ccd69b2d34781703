/*
 * Turns a photo link into a stored image with a first preview and, if wanted, a face record.
 * Before the run, the receiver's effect is cloned and the request id is noted in the manager's
 * table. The run registers the URL and renders from the bytes it got back. Afterwards that table
 * decides whether the result is cached and announced or dropped.
 */
#include "images/ImageRegisterRunner.h"

#include <QDebug>

#include "images/FaceDetector.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/Document.h"
#include "sources/Flickr.h"

namespace {

AsyncWatcher *watcherOf(ImageManager *manager)
{
    Document *document = manager ? manager->document() : nullptr;
    return document ? document->watcher() : nullptr;
}

} // namespace

ImageRegisterRunner::ImageRegisterRunner(ImageManager *manager, const ImageRegisterPayload &payload)
    : NotifyingRunner(watcherOf(manager), payload, SIGNAL(notify(ImageRegisterPayload)))
    , mManager(manager)
    , mPayload(payload)
{
    mPayload.imageManager = manager;
}

ImageRegisterRunner::~ImageRegisterRunner() = default;

// The manager may be gone after this, so the later steps test mManager before they use it.
void ImageRegisterRunner::cleanup()
{
    NotifyingRunner::cleanup();
    mManager = nullptr;
}

// A cancel can arrive at the runner, at its own payload copy or at the base class's payload; any
// one of them counts.
bool ImageRegisterRunner::cancelled() const
{
    return isCancelRequested() || mPayload.isCancelled() || payload().isCancelled();
}

void ImageRegisterRunner::beforeRun()
{
    if (mPayload.effect) {
        mOriginalEffect = mPayload.effect;
        mEffectCopy.reset(mPayload.effect->clone());
        mPayload.effect = mEffectCopy.get();
    }
    // A later registration for the same receiver puts its id here instead, which is how afterRun()
    // recognises an older one.
    QObject *receiver = mPayload.receiver();
    if (receiver && mPayload.slot() && mManager)
        mManager->registerRequests().insert(receiver, mPayload.requestId);
    NotifyingRunner::beforeRun();
}

void ImageRegisterRunner::run()
{
    // If no high-resolution address is found, the URL given with the request stays in use.
    if (!mPayload.flickrId.isEmpty()) {
        const QString highRes = Flickr::instance()->highResUrlForId(mPayload.flickrId);
        if (!highRes.isEmpty())
            mPayload.url = QUrl(highRes);
    }
    QByteArray bytes;
    if (mManager)
        mPayload.imageId = mManager->registerImageUrl(mPayload.url, mPayload.imageType, mPayload.refId, &bytes);
    if (!cancelled())
        applyResultsOnSuccess(bytes);
}

void ImageRegisterRunner::applyResultsOnSuccess(const QByteArray &bytes)
{
    if (mPayload.imageId.isEmpty() || !mManager)
        return;
    mPayload.imageSize = mManager->imageSize(mPayload.imageId);
    // The preview covers the default box instead of fitting inside it: for a 100x100 box, a
    // 4000x3000 photo would give 133x100.
    const QSize previewSize = mPayload.imageSize.scaled(ImageManager::kDefaultPixmapSize, Qt::KeepAspectRatioByExpanding);

    // Only effects that change pixels enter the key, so the preview matches what boxes ask for.
    ImageEffectContainer effects;
    if (mPayload.effect && mPayload.effect->modifiesImage())
        effects.appendWithoutUndo(mPayload.effect->clone());
    for (ImageEffect *effect : mPayload.effects.effects()) {
        if (effect->modifiesImage())
            effects.appendWithoutUndo(effect->clone());
    }
    mPayload.key = ImageCacheKey(mPayload.imageId, effects, previewSize);
    mPayload.image = mManager->image(mPayload.key, bytes);

    // A stored face record is reused; only kind 0 leads to a scan, whose result is stored for the
    // next time.
    if (mPayload.detectFaces && !bytes.isEmpty() && FaceDetector::faceDetectionEnabled(false)) {
        mPayload.faceCenter = mManager->faceCenter(mPayload.imageId);
        if (mPayload.faceCenter.kind == 0) {
            const FaceDetector::FaceScan scan =
                FaceDetector::instance()->scanImage(bytes, mPayload.imageId, false, "registerImageAsync");
            mManager->storeFaceCenter(mPayload.imageId, scan);
            mPayload.faceCenter = ImageManager::toFaceCenter(scan);
        }
    }
}

void ImageRegisterRunner::afterRun()
{
    // Receivers get the pointer they gave, or null when their effect has gone meanwhile.
    if (mEffectCopy)
        mPayload.effect = mOriginalEffect.data();
    QObject *receiver = mPayload.receiver();
    if (cancelled() || !mManager) {
        mPayload.setCancelled(true);
        if (!mManager)
            return;
        mManager->hashPixmapRequests().remove(receiver);
        // The entry goes only if it still carries this request's id; a newer registration of the
        // receiver keeps its own.
        if (receiver && mManager->registerRequests().value(receiver) == mPayload.requestId)
            mManager->registerRequests().remove(receiver);
        Q_EMIT notify(mPayload);
        return;
    }
    if (!receiver)
        return;
    const QString latest = mManager->registerRequests().value(receiver);
    // If a receiver asks for A and then B, the table holds B: A ends without a signal, while B is
    // cached and delivered. A failed registration is delivered too, with an empty image id.
    if (latest == mPayload.requestId) {
        if (!mPayload.imageId.isEmpty()) {
            ImageHelper::convertToSRgb(mPayload.imageId, mPayload.image);
            ImageManager::_cache.cacheImageAsPixmap(mPayload.key, mPayload.image);
        }
        // Removed before the signal, so that a registration started from a directly called slot
        // keeps its new entry.
        mManager->registerRequests().remove(receiver);
        Q_EMIT notify(mPayload);
        return;
    }
    qDebug() << "virtual void ImageRegisterRunner::afterRun()"
             << "registering new image, during a other registration call was triggered, just ignoring older call!";
    qDebug() << latest << mPayload.requestId;
}
