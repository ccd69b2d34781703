/*
 * Sends a list of files from a background task while a timer samples how far it has got. start()
 * fixes the list, total and clock before queuing the task, which then moves mState forward. poll()
 * turns that state and the bytes sent into a record that reaches listeners through a posted event.
 * The closing callback stops the timer and lets start() run again.
 */
#include "order/Uploader.h"

#include "app/GuiSlice.h"
#include "app/SingleBackgroundThread.h"
#include "order/UploadInfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

namespace {

// Carries one progress record to the GUI thread; the signal goes out when the event loop has
// delivered the event and disposes of it, and only while the uploader still exists.
class ProgressEvent : public QEvent
{
public:
    ProgressEvent(Uploader* uploader, const Uploader::Progress& progress)
        : QEvent(QEvent::None)
        , mUploader(uploader)
        , mProgress(progress)
    {
    }
    // Emitting from the destructor spares the event a type and a handler of its own. A record
    // destroyed on a thread other than the uploader's is dropped.
    ~ProgressEvent() override
    {
        if (mUploader && QThread::currentThread() == mUploader->thread())
            Q_EMIT mUploader->progressChanged(mProgress);
    }

private:
    QPointer<Uploader> mUploader;
    Uploader::Progress mProgress;
};

} // namespace

Uploader::Uploader(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<Uploader::Progress>();
    mTimer.setInterval(500);
    connect(&mTimer, &QTimer::timeout, this, &Uploader::poll);
}

void Uploader::start(const QList<UploadInfo*>& list)
{
    if (mUploading)
        return;
    mList = list;
    mTotalSize = 0;
    for (UploadInfo* info : list)
        mTotalSize += info->fileSize();
    mUploading = true;
    mTimer.start();
    mStartTime.start();
    // Stored before the task is queued; afterwards it could overwrite the task's own Uploading.
    mState.store(Starting);

    const QList<UploadInfo*> infos = list;
    const QPointer<QObject> guard(this);
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [this, infos, guard] {
            mState.store(Uploading);
            bool allSent = true;
            // If the second of three files fails, fileSent goes out once, the third is not tried
            // and finished carries false. An empty list ends with true.
            for (UploadInfo* info : infos) {
                info->uploadFile();
                if (!info->uploaded()) {
                    allSent = false;
                    break;
                }
                // The upload waits while the file's mark is kept, so the cart is not read
                // while the next file's record changes.
                runGuiSlice(guard, [this] { Q_EMIT fileSent(); });
            }
            mState.store(Done);
            Q_EMIT finished(allSent);
        },
        [this] {
            mTimer.stop();
            mUploading = false;
        },
        this, nullptr);
}

// While Uploading, 3145728 of 6291456 bytes after 2000 ms make 1572864 bytes a second: "1.50 MB/s"
// and a fraction of 0.5.
Uploader::Progress Uploader::progressFor(State state, qint64 done, qint64 total, qint64 elapsedMs)
{
    Progress progress;
    switch (state) {
    case Done:
        progress.kind = Progress::Completed;
        break;
    case Uploading:
        progress.kind = Progress::Transferring;
        break;
    case Starting:
        progress.kind = Progress::Preparing;
        break;
    case Idle:
        progress.kind = Progress::NotStarted;
        break;
    }
    // Keeps the division below from a zero total; these records retain a fraction of -1 and an
    // empty rate text.
    if (state != Uploading || total == 0)
        return progress;
    // At least one millisecond, so the rate is always a number.
    const double rate = 1000.0 * double(done) / double(qMax<qint64>(1, elapsedMs));
    double value = rate;
    QString unit = QStringLiteral("bytes/sec");
    if (rate >= 1048576) {
        value = rate / 1048576;
        unit = QStringLiteral("MB/s");
    } else if (rate >= 1024) {
        value = rate / 1024;
        unit = QStringLiteral("kB/s");
    }
    progress.rateText = QString::number(value, 'f', 2) + QLatin1Char(' ') + unit;
    progress.fraction = double(done) / double(total);
    progress.bytesTotal = quint64(total);
    return progress;
}

// The clock restarts only in start(), so the rate is an average over the whole upload, not over
// the last interval.
void Uploader::poll()
{
    qint64 done = 0;
    for (UploadInfo* info : std::as_const(mList))
        done += info->uploadedSize();
    const Progress progress = progressFor(State(mState.load()), done, mTotalSize, mStartTime.elapsed());
    QCoreApplication::postEvent(QCoreApplication::instance(), new ProgressEvent(this, progress));
}
