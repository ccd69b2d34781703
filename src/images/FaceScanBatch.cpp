#include "images/FaceScanBatch.h"

#include "images/FaceDetector.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "images/ImagePreviewCache.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>

struct FaceScanBatch::Scan {
    enum State { Queued, Running, Done };

    ImageManager* manager = nullptr;
    QString imageId;
    // The photo while the scan waits, when the registration had it at hand.
    QByteArray bytes;
    FaceDetector::Cancelled cancelled;
    QMutex lock;
    QWaitCondition ended;
    State state = Queued;
};

namespace {

// Queued scans keep the bytes they were given up to this much in all; later ones read theirs
// from the container, so a long list never sits in memory whole.
constexpr qint64 kHeldBytesLimit = 384LL * 1024 * 1024;
std::atomic<qint64> sHeldBytes{0};

// Takes the scan's bytes out of the account; the caller holds the scan's lock.
QByteArray releaseBytes(QByteArray& held)
{
    QByteArray bytes;
    bytes.swap(held);
    sHeldBytes -= bytes.size();
    return bytes;
}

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

qint64 FaceScanBatch::heldBytes()
{
    return sHeldBytes.load();
}

bool FaceScanBatch::add(const QString& imageId, const QByteArray& bytes)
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
    if (!bytes.isEmpty() && sHeldBytes.load() + bytes.size() <= kHeldBytesLimit) {
        QMutexLocker locker(&scan->lock);
        scan->bytes = bytes;
        sHeldBytes += bytes.size();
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
    QByteArray bytes;
    {
        QMutexLocker locker(&scan->lock);
        bytes = releaseBytes(scan->bytes);
    }
    if (!scan->cancelled()) {
        if (bytes.isEmpty())
            bytes = scan->manager->ensureImageData(scan->imageId, QByteArray());
        QImage decoded;
        const FaceDetector::FaceScan result = FaceDetector::instance()->scanImage(
            bytes, scan->imageId, false, "registerAutoFillAssets", scan->cancelled, &decoded);
        if (!scan->cancelled()) {
            scan->manager->storeFaceCenter(scan->imageId, result);
            // The sheets' report thumbnails then draw from the preview, not from the photo.
            ImagePreviewCache::instance()->makeFromImage(scan->imageId, decoded, ImageHelper::imageSize(bytes));
        }
    }
    bytes.clear();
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
            releaseBytes(scan->bytes);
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
