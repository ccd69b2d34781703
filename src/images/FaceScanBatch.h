#pragma once

#include <QHash>
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class ImageManager;
class QMutex;

// The face scans of the photos a long job is about to place, run on pool threads while the job
// goes on, each storing its result with the image. Whoever then asks the registry for a photo's
// face record waits only for that photo's scan, and makes the scan itself when no thread has
// taken it up yet. Ending the batch drops the scans not begun and waits for the running ones,
// which a cancelled batch stops at their next detection pass.
class FaceScanBatch
{
public:
    using Cancelled = std::function<bool()>;

    FaceScanBatch(ImageManager* manager, const Cancelled& cancelled);
    ~FaceScanBatch();
    FaceScanBatch(const FaceScanBatch&) = delete;
    FaceScanBatch& operator=(const FaceScanBatch&) = delete;

    // Queues a scan of a stored photo unless its face record is known or a scan of it is pending;
    // true when one was queued. The photo's bytes, when at hand, spare the scan reading them back
    // from the container; they are kept only up to a bound over all queued scans. A scan also
    // leaves the photo's preview from the picture it decodes.
    bool add(const QString& imageId, const QByteArray& bytes = QByteArray());
    // Drops what has not begun and waits for the scans that run; later adds queue nothing.
    void finish();

    // Waits for the pending scan of the photo in the registry's document; false when none is.
    static bool waitForScan(const ImageManager* manager, const QString& imageId);
    // Photo bytes queued scans hold, over every batch.
    static qint64 heldBytes();

private:
    struct Scan;
    using Key = QPair<const ImageManager*, QString>;

    static void run(const std::shared_ptr<Scan>& scan);
    static QMutex& pendingLock();
    static QHash<Key, std::shared_ptr<Scan>>& pending();

    ImageManager* mManager;
    Cancelled mCancelled;
    std::shared_ptr<std::atomic_bool> mStopped;
    QList<std::shared_ptr<Scan>> mScans;
};
