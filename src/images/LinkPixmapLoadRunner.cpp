/*
 * Loads the image behind a link, scales it and delivers it as a pixmap to the receiver that asked,
 * or to another that took the running load over. The run only produces a QImage; the pixmap is
 * made and cached in afterRun(). There the manager's request table shows whether the receiver
 * still wants this URL and size. Cancelling is checked between the costly steps.
 */
#include "images/LinkPixmapLoadRunner.h"

#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/Document.h"
#include "widgets/browser/ImageDetailContentWidget.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"

namespace {

AsyncWatcher *watcherOf(ImageManager *manager)
{
    Document *document = manager ? manager->document() : nullptr;
    return document ? document->watcher() : nullptr;
}

bool hasArea(const QSize &size)
{
    return size.width() > 0 && size.height() > 0;
}

} // namespace

LinkPixmapLoadRunner::LinkPixmapLoadRunner(ImageManager *manager, const LinkPixmapLoadPayload &payload)
    : NotifyingRunner(watcherOf(manager), payload, SIGNAL(notify(LinkPixmapLoadPayload)))
    , mManager(manager)
    , mPayload(payload)
{
    // The pool thread reads the URL while the caller may go on using its own copy.
    mPayload.mUrl.detach();
}

bool LinkPixmapLoadRunner::isSidebarRunner() const
{
    return true;
}

bool LinkPixmapLoadRunner::runsAhead() const
{
    return mPayload.mAhead;
}

// Lets a second request use this load instead of starting its own. There can be one taker, and
// only until the result is delivered. A load that has not begun is cancelled instead, and false
// tells the caller that nothing was taken over.
bool LinkPixmapLoadRunner::handOver(const LinkPixmapLoadPayload &request)
{
    QObject *receiver = request.receiver();
    if (mDelivered || mTaker || !receiver || !request.slot())
        return false;
    if (!mStarted.load() && !isRunning()) {
        cancelRequested();
        return false;
    }
    mTaker = receiver;
    connectReceiver(receiver, request.slot());
    return true;
}

// Keeps user names, passwords, query values and fragments out of the tag.
QString LinkPixmapLoadRunner::logTag(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

void LinkPixmapLoadRunner::cleanup()
{
    NotifyingRunner::cleanup();
    mManager = nullptr;
}

bool LinkPixmapLoadRunner::cancelled() const
{
    return isCancelRequested() || mPayload.isCancelled() || payload().isCancelled();
}

// Marks the payload as well, since that copy is what the receiver gets.
bool LinkPixmapLoadRunner::stopWhenCancelled()
{
    if (!cancelled())
        return false;
    mPayload.setCancelled(true);
    return true;
}

void LinkPixmapLoadRunner::beforeRun()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.slot())
        return;
    // A cell scrolled out of view, or a detail view that moved on to another URL, no longer needs
    // the image, so the load is cancelled.
    if (auto *cell = qobject_cast<LinkPixmapGridItem *>(receiver))
        connect(cell, &PixmapGridItem::itemGetsInvisible, this, &AsyncRunner::cancelRequested);
    if (auto *detail = qobject_cast<ImageDetailContentWidget *>(receiver))
        connect(detail, &ImageDetailContentWidget::urlChanged, this, &AsyncRunner::cancelRequested);
    NotifyingRunner::beforeRun();
}

void LinkPixmapLoadRunner::run()
{
    if (stopWhenCancelled() || !mManager)
        return;
    mStarted.store(true);
    // A local file is decoded at the wanted size straight from the file, and only that is kept.
    if (mPayload.mUrl.isLocalFile()) {
        QImage image;
        mPayload.mLink = mManager->localLinkImage(mPayload.mUrl, mPayload.mUseThumbnail, mPayload.mSize,
                                                  mPayload.mAspectMode, &image);
        mPayload.mImage = image;
        return;
    }
    // If loading already decoded the picture, it is passed on to the scaling below along with the
    // bytes.
    QImage decoded;
    const Link link = mManager->ensureLink(mPayload.mUrl, &decoded, mPayload.mUseThumbnail, QSizeF(mPayload.mSize));
    mPayload.mLink = link;
    if (link.data.isEmpty() || !hasArea(link.size))
        return;
    // Loading may have taken long; a cancel that came meanwhile saves the scaling.
    if (stopWhenCancelled())
        return;

    // Without a wish the image keeps its own size.
    const QSize target = hasArea(mPayload.mSize)
                             ? ImageHelper::fittingSize(mPayload.mSize, link.size, mPayload.mAspectMode)
                             : link.size;
    mPayload.mImage = ImageHelper::linkImageAt(link.data, decoded, target);
}

void LinkPixmapLoadRunner::afterRun()
{
    mDelivered = true;
    // A load handed over answers its taker as the taker's own load would; one that decoded
    // nothing leaves it to load again.
    const bool handedOver = mTaker != nullptr;
    QObject *receiver = handedOver ? mTaker : mPayload.receiver();
    const bool delivers = !mPayload.mCacheOnly || handedOver;
    // A cancel meant for the first receiver must not take the image from the taker: handed over
    // with an image, the load counts as not cancelled. Handed over without one, it is marked
    // cancelled.
    const bool wasCancelled = cancelled() && !(handedOver && !mPayload.mImage.isNull());
    if (wasCancelled || (handedOver && mPayload.mImage.isNull()))
        mPayload.setCancelled(true);

    // Pre-caching comes through here even when cancelled, so an image that is already decoded
    // still reaches the cache.
    if (mPayload.mCacheOnly || !wasCancelled) {
        if (!mPayload.mImage.isNull()) {
            ImageHelper::convertToSRgb(logTag(mPayload.mLink.url.isEmpty() ? mPayload.mUrl : mPayload.mLink.url),
                                       mPayload.mImage);
            const QPixmap pixmap = ImageManager::_cache.cacheImageAsLinkPixmap(mPayload.mLink, mPayload.mImage);
            if (delivers) {
                const LinkPixmapCacheKey key = LinkPixmapCacheKey::forRequest(mPayload.mUrl, mPayload.mSize);
                // The load is outdated when the receiver has no entry left or one with another
                // hash, for example after asking for a different size. The pixmap is cached by
                // then, but the payload goes out without it.
                bool outdated = true;
                if (mManager) {
                    const auto entry = mManager->linkPixmapRequests().constFind(receiver);
                    outdated = entry == mManager->linkPixmapRequests().constEnd() || entry->hash() != key.hash();
                }
                mPayload.mOutdated = outdated;
                if (!outdated)
                    mPayload.mPixmap = pixmap;
            }
        }
        if (delivers && mManager)
            mManager->linkPixmapRequests().remove(receiver);
        Q_EMIT notify(mPayload);
        return;
    }

    // Once cleanup() has run, a cancelled load ends silently; otherwise the receiver still hears
    // of the cancel.
    if (!mManager)
        return;
    mManager->linkPixmapRequests().remove(receiver);
    Q_EMIT notify(mPayload);
}
