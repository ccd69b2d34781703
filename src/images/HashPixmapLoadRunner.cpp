#include "images/HashPixmapLoadRunner.h"

#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "widgets/toolkit/HashPixmapGridItem.h"

#include <QHash>
#include <QMetaMethod>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The method a SLOT()/SIGNAL() text names in a class, found once per class and text: a paint
// asks for a picture per box, and finding a method by its name costs more than the request.
// An invalid method when the class has none.
QMetaMethod namedMethod(const QMetaObject *meta, const char *method)
{
    static QMutex mutex;
    static QHash<QPair<const QMetaObject *, QByteArray>, QMetaMethod> known;
    if (!method[0])
        return QMetaMethod();
    const QPair<const QMetaObject *, QByteArray> key(meta, QByteArray(method));
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    const QByteArray signature = QMetaObject::normalizedSignature(method + 1);
    int index = -1;
    if (method[0] == '0' + QSLOT_CODE)
        index = meta->indexOfSlot(signature.constData());
    else if (method[0] == '0' + QSIGNAL_CODE)
        index = meta->indexOfSignal(signature.constData());
    const QMetaMethod result = index >= 0 ? meta->method(index) : QMetaMethod();
    known.insert(key, result);
    return result;
}

AsyncWatcher *watcherOf(ImageManager *manager)
{
    Document *document = manager ? manager->document() : nullptr;
    return document ? document->watcher() : nullptr;
}

} // namespace

HashPixmapLoadRunner::HashPixmapLoadRunner(ImageManager *manager, const HashPixmapLoadPayload &payload)
    : AsyncRunner(watcherOf(manager), payload)
    , mManager(manager)
    , mPayload(payload)
{
}

void HashPixmapLoadRunner::cleanup()
{
    mManager = nullptr;
}

bool HashPixmapLoadRunner::cancelled() const
{
    return isCancelRequested() || mPayload.isCancelled() || payload().isCancelled();
}

void HashPixmapLoadRunner::beforeRun()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.slot())
        return;
    if (auto *cell = qobject_cast<HashPixmapGridItem *>(receiver))
        connect(cell, &PixmapGridItem::itemGetsInvisible, this, &AsyncRunner::cancelRequested);
    static const QMetaMethod signal = QMetaMethod::fromSignal(&HashPixmapLoadRunner::notify);
    const QMetaMethod slot = namedMethod(receiver->metaObject(), mPayload.slot());
    if (slot.isValid())
        connect(this, signal, receiver, slot);
    else
        connect(this, SIGNAL(notify(HashPixmapLoadPayload)), receiver, mPayload.slot());
}

void HashPixmapLoadRunner::run()
{
    // A cancelled job is delivered once, from afterRun.
    if (cancelled()) {
        mPayload.setCancelled(true);
        return;
    }
    Document *document = mManager ? mManager->document() : nullptr;
    DbFile *dbFile = document ? document->dbFile() : nullptr;
    const QString id = mPayload.key().imageHash();
    if (dbFile && dbFile->imageExists(id)) {
        mPayload.mImage = mManager->image(mPayload.key(), QByteArray());
        // Converting a wide-gamut photo takes a while: here, not on the GUI thread.
        if (!mPayload.mImage.isNull())
            ImageHelper::convertToSRgb(id, mPayload.mImage);
    } else {
        mPayload.mImageMissing = true;
    }
}

void HashPixmapLoadRunner::afterRun()
{
    QObject *receiver = mPayload.receiver();
    if (cancelled()) {
        mPayload.setCancelled(true);
        if (!mManager)
            return;
        mManager->hashPixmapRequests().remove(receiver);
        Q_EMIT notify(mPayload);
        return;
    }
    if (mPayload.mImage.isNull()) {
        mPayload.mErrorCount = ImageManager::errorCountForKey(mPayload.key());
    } else {
        const QPixmap pixmap = ImageManager::_cache.cacheImageAsPixmap(mPayload.key(), mPayload.mImage);
        bool outdated = true;
        if (mManager) {
            const auto entry = mManager->hashPixmapRequests().constFind(receiver);
            outdated = entry == mManager->hashPixmapRequests().constEnd() || entry->hash() != mPayload.key().hash();
        }
        mPayload.mOutdated = outdated;
        if (!outdated)
            mPayload.mPixmap = pixmap;
    }
    if (mManager)
        mManager->hashPixmapRequests().remove(receiver);
    Q_EMIT notify(mPayload);
}
