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

// The receiver's method a SLOT()/SIGNAL() text names, found and checked against notify() once
// per class and text: a paint asks for a picture per box, and finding a method by its name or
// comparing its arguments costs more than the request. Index -1 when the class has none.
struct NotifyTarget {
    int index = -1;
    bool takesNotify = false;
};

NotifyTarget notifyTarget(const QMetaObject *meta, const char *method)
{
    struct Known {
        QByteArray text;
        NotifyTarget target;
    };
    static QMutex mutex;
    // By the text's address, which a SLOT() at one call site keeps; the text itself confirms it.
    static QHash<QPair<const QMetaObject *, const char *>, Known> known;
    if (!method[0])
        return NotifyTarget();
    const QPair<const QMetaObject *, const char *> key(meta, method);
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(key);
    if (found != known.constEnd() && found->text == method)
        return found->target;
    const QByteArray signature = QMetaObject::normalizedSignature(method + 1);
    NotifyTarget target;
    if (method[0] == '0' + QSLOT_CODE)
        target.index = meta->indexOfSlot(signature.constData());
    else if (method[0] == '0' + QSIGNAL_CODE)
        target.index = meta->indexOfSignal(signature.constData());
    if (target.index >= 0) {
        const QMetaMethod notify = QMetaMethod::fromSignal(&HashPixmapLoadRunner::notify);
        target.takesNotify = QMetaObject::checkConnectArgs(notify, meta->method(target.index));
    }
    known.insert(key, Known{QByteArray(method), target});
    return target;
}

AsyncWatcher *watcherOf(ImageManager *manager)
{
    Document *document = manager ? manager->document() : nullptr;
    return document ? document->watcher() : nullptr;
}

} // namespace

HashPixmapLoadRunner::HashPixmapLoadRunner(ImageManager *manager, const HashPixmapLoadPayload &payload)
    : NotifyingRunner(watcherOf(manager), payload, SIGNAL(notify(HashPixmapLoadPayload)))
    , mManager(manager)
    , mPayload(payload)
{
}

void HashPixmapLoadRunner::cleanup()
{
    NotifyingRunner::cleanup();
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
    NotifyingRunner::beforeRun();
}

void HashPixmapLoadRunner::connectReceiver(QObject *receiver, const char *slot)
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&HashPixmapLoadRunner::notify);
    const QMetaObject *meta = receiver->metaObject();
    const NotifyTarget target = notifyTarget(meta, slot);
    // Checked once above, so the connection by index skips the checks of a connection by method.
    if (target.takesNotify)
        QMetaObject::connect(this, signal.methodIndex(), receiver, target.index);
    else if (target.index >= 0)
        connect(this, signal, receiver, meta->method(target.index));
    else
        NotifyingRunner::connectReceiver(receiver, slot);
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
        mPayload.mImage = mManager->displayImage(mPayload.key());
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
