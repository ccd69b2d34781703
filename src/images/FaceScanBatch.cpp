#include "images/FaceScanBatch.h"

#include "images/FaceDetector.h"
#include "images/ImageManager.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>

struct FaceScanBatch::Scan {
    enum State { Queued, Running, Done };

    ImageManager* manager = nullptr;
    QString imageId;
    FaceDetector::Cancelled cancelled;
    QMutex lock;
    QWaitCondition ended;
    State state = Queued;
};

namespace {

// A pool of their own: the job pools hold runners that wait for the GUI thread, which may be
// waiting for a scan.
QThreadPool* scanPool()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        return made;
    }();
    return pool;
}

} // namespace

QMutex& FaceScanBatch::pendingLock()
{
    static QMutex lock;
    return lock;
}

QHash<FaceScanBatch::Key, std::shared_ptr<FaceScanBatch::Scan>>& FaceScanBatch::pending()
{
    static QHash<Key, std::shared_ptr<Scan>> scans;
    return scans;
}

FaceScanBatch::FaceScanBatch(ImageManager* manager, const Cancelled& cancelled)
    : mManager(manager)
    , mCancelled(cancelled)
    , mStopped(std::make_shared<std::atomic_bool>(false))
{
}

FaceScanBatch::~FaceScanBatch()
{
    finish();
}

bool FaceScanBatch::add(const QString& imageId)
{
    if (!mManager || imageId.isEmpty() || *mStopped || !FaceDetector::faceDetectionEnabled(false))
        return false;
    if (mManager->faceCenter(imageId).kind != 0)
        return false;
    auto scan = std::make_shared<Scan>();
    scan->manager = mManager;
    scan->imageId = imageId;
    scan->cancelled = [stopped = mStopped, cancelled = mCancelled] {
        return stopped->load() || (cancelled && cancelled());
    };
    {
        QMutexLocker locker(&pendingLock());
        const Key key(mManager, imageId);
        if (pending().contains(key))
            return false;
        pending().insert(key, scan);
    }
    mScans.append(scan);
    scanPool()->start([scan] {
        {
            QMutexLocker locker(&scan->lock);
            if (scan->state != Scan::Queued)
                return;
            scan->state = Scan::Running;
        }
        run(scan);
    });
    return true;
}

void FaceScanBatch::run(const std::shared_ptr<Scan>& scan)
{
    if (!scan->cancelled()) {
        const QByteArray bytes = scan->manager->ensureImageData(scan->imageId, QByteArray());
        const FaceDetector::FaceScan result = FaceDetector::instance()->scanImage(
            bytes, scan->imageId, false, "registerAutoFillAssets", scan->cancelled);
        if (!scan->cancelled())
            scan->manager->storeFaceCenter(scan->imageId, result);
    }
    {
        QMutexLocker locker(&pendingLock());
        const Key key(scan->manager, scan->imageId);
        if (pending().value(key) == scan)
            pending().remove(key);
    }
    QMutexLocker locker(&scan->lock);
    scan->state = Scan::Done;
    scan->ended.wakeAll();
}

void FaceScanBatch::finish()
{
    mStopped->store(true);
    for (const std::shared_ptr<Scan>& scan : std::as_const(mScans)) {
        QMutexLocker locker(&scan->lock);
        if (scan->state == Scan::Queued) {
            scan->state = Scan::Done;
            QMutexLocker pendingLocker(&pendingLock());
            const Key key(scan->manager, scan->imageId);
            if (pending().value(key) == scan)
                pending().remove(key);
            continue;
        }
        while (scan->state != Scan::Done)
            scan->ended.wait(&scan->lock);
    }
    mScans.clear();
}

bool FaceScanBatch::waitForScan(const ImageManager* manager, const QString& imageId)
{
    std::shared_ptr<Scan> scan;
    {
        QMutexLocker locker(&pendingLock());
        scan = pending().value(Key(manager, imageId));
    }
    if (!scan)
        return false;
    {
        QMutexLocker locker(&scan->lock);
        if (scan->state == Scan::Queued) {
            // Not begun: made here rather than waited for behind the others.
            scan->state = Scan::Running;
        } else {
            while (scan->state != Scan::Done)
                scan->ended.wait(&scan->lock);
            return true;
        }
    }
    run(scan);
    return true;
}
