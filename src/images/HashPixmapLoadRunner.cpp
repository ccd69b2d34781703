#include "images/HashPixmapLoadRunner.h"

#include "images/ImageManager.h"
#include "model/DbFile.h"
#include "model/Document.h"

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
    if (receiver && mPayload.slot())
        connect(this, SIGNAL(notify(HashPixmapLoadPayload)), receiver, mPayload.slot());
}

void HashPixmapLoadRunner::run()
{
    if (isCancelRequested() || mPayload.isCancelled()) {
        mPayload.setCancelled(true);
        Q_EMIT notify(mPayload);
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
    if (cancelled()) {
        mPayload.setCancelled(true);
        if (mManager)
            Q_EMIT notify(mPayload);
        return;
    }
    if (!mPayload.mImage.isNull())
        mPayload.mPixmap = QPixmap::fromImage(mPayload.mImage);
    Q_EMIT notify(mPayload);
}
