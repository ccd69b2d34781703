#include "images/HashPixmapLoadRunner.h"

#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "widgets/toolkit/HashPixmapGridItem.h"

namespace {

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
    if (dbFile && dbFile->imageExists(id))
        mPayload.mImage = mManager->image(mPayload.key(), QByteArray());
    else
        mPayload.mImageMissing = true;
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
        ImageHelper::convertToSRgb(mPayload.key().imageHash(), mPayload.mImage);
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
