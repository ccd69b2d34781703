#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>

class UploadInfo;

// Sends the cart's files one after another on a thread of its own and reports its progress every
// 500 ms. It must outlive its upload: the pages that own one refuse to close while it runs.
class Uploader : public QObject
{
    Q_OBJECT

public:
    enum State { Idle = 0, Starting = 1, Uploading = 2, Done = 3 };

    struct Progress {
        enum Kind { Failed = 0, Completed = 1, NotStarted = 2, Preparing = 3, Finalizing = 4, Transferring = 5, Verifying = 6 };
        int kind = NotStarted;
        quint64 bytesPerSecond = 0;
        double fraction = -1.0;
        QString rateText;
        quint64 bytesTotal = 0;
        bool ignore = false;
    };

    explicit Uploader(QObject* parent = nullptr);

    // Ignored while an upload runs.
    void start(const QList<UploadInfo*>& list);
    bool isUploading() const { return mUploading; }

    // The record a poll sends for this state, bytes sent, total and elapsed time.
    static Progress progressFor(State state, qint64 done, qint64 total, qint64 elapsedMs);

Q_SIGNALS:
    void progressChanged(Uploader::Progress progress);
    // One more file is sent and marked; emitted on the GUI thread while the upload waits.
    void fileSent();
    void finished(bool success);

private Q_SLOTS:
    void poll();

private:
    std::atomic_int mState{Idle};
    bool mUploading = false;
    qint64 mTotalSize = 0;
    QList<UploadInfo*> mList;
    QTimer mTimer;
    QElapsedTimer mStartTime;
};

Q_DECLARE_METATYPE(Uploader::Progress)
