#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QQueue>
#include <QThreadPool>

#include "images/HashPixmapLoadPayload.h"

#include <QPointer>

class AsyncRunner;
class ImageManager;

// Application-wide scheduler of background runners. Page runners and side-bar runners run on two
// pools of the manager's own, each queue within a limit taken from the performance setting;
// immediate runners bypass both queues. Runners that fetch ahead run on a third pool, only while
// both queues are empty and on the cores the other two leave idle. Qt's global pool stays free for the painting that page
// runners wait for on the GUI thread.
class AsyncQueueManager : public QObject
{
    Q_OBJECT

public:
    static AsyncQueueManager *instance();

    void enqueueRunner(AsyncRunner *runner);
    // Queues a page runner once the event being handled is over: a paint asking for many
    // pictures starts their decoding after its frame, not against it. Until then the runner
    // counts as queued for every cancellation.
    void enqueueRunnerAfterCurrentEvent(AsyncRunner *runner);
    // The same for a picture an image box asks for, whose runner is made only then (GUI thread):
    // a first frame asks for one per box. Any cancellation first makes the runners of every
    // held request, so each is delivered as a queued one would be.
    void enqueueHashPixmapLoadAfterCurrentEvent(ImageManager *manager, const HashPixmapLoadPayload &payload);
    void startNextRunner();

    int pageThreadCount() const;
    static int sidebarThreadCount(int pageThreadCount);
    void updateSidebarPoolSize(int sidebarThreadCount);
    int sidebarPoolMaxThreadCount() const;
    int activePageThreadCount() const;

    // 0 uses the machine's ideal thread count; anything above replaces it (tests, diagnostics).
    void setIdealThreadCount(int count);
    int idealThreadCount() const;

    bool tryCancellingRunner(const HashPixmapLoadPayload &payload);
    bool tryCancellingRunner(QObject *receiver);
    bool tryCancellingRunner(AsyncRunner *runner);
    void cancelAllHashPixmapLoader();

    // Shutdown wait; safe to call more than once.
    void cleanup();

protected:
    void customEvent(QEvent *event) override;

private Q_SLOTS:
    void myFinished();

private:
    AsyncQueueManager();

    void startFromQueue(QQueue<AsyncRunner *> &queue, int &running, int limit, QThreadPool *pool);
    void startAheadRunners();
    void cancelPixmapLoadsForShutdown();
    bool hasPendingRunners() const;
    void enqueueHeldRunners();
    void makeHeldLoadRunners();
    void postEnqueueHeld();

    int mRunningPageCount = 0;
    int mRunningSidebarCount = 0;
    int mRunningAheadCount = 0;
    QMutex mQueueLock;
    QMutex mStartLock;
    QList<AsyncRunner *> mRunning;
    QQueue<AsyncRunner *> mPageQueue;
    QQueue<AsyncRunner *> mSidebarQueue;
    QQueue<AsyncRunner *> mAheadQueue;
    // Page runners waiting for the end of the event that asked for them; GUI thread only.
    QList<AsyncRunner *> mHeldPageRunners;
    // Requests whose runners are not made yet; GUI thread only.
    struct HeldLoad {
        QPointer<ImageManager> manager;
        QPointer<QObject> receiver;
        HashPixmapLoadPayload payload;
    };
    QList<HeldLoad> mHeldLoads;
    int mIdealThreadCount = 0;
    bool mCleaningUp = false;
    bool mCleanedUp = false;
};
