#pragma once

#include "app/AsyncPayload.h"

#include <QFutureWatcher>
#include <QMutex>

class AsyncWatcher;
class QThreadPool;

// Base of every background job: beforeRun() on the GUI thread, run() once on a pool thread,
// afterRun() back on the GUI thread (also when cancelled), then deferred self-deletion.
// Create with new and start with execute(); never delete a runner yourself.
class AsyncRunner : public QFutureWatcher<void>
{
    Q_OBJECT

public:
    AsyncRunner(AsyncWatcher *watcher, const AsyncPayload &payload);
    ~AsyncRunner() override;

    virtual bool runsImmediately() const;
    virtual bool isSidebarRunner() const;
    // Work fetched ahead of need: it starts only on cores no other runner wants.
    virtual bool runsAhead() const;

    void execute();
    // The same, but the runner joins its queue only once the event being handled is over.
    void executeAfterCurrentEvent();
    // What execute() does before queueing: beforeRun() and the watch of the runner's end.
    void prepare();
    void start(QThreadPool *pool);

    AsyncPayload payload() const;
    AsyncWatcher *watcher() const { return mWatcher; }

public Q_SLOTS:
    // Drops references to objects that are about to be destroyed.
    virtual void cleanup() = 0;
    // The one way to cancel a runner: a queued runner leaves its queue and ends at once, a running
    // one is marked and ends after its body returns.
    void cancelRequested();

protected:
    virtual void beforeRun() = 0;
    virtual void run() = 0;
    virtual void afterRun() = 0;

    // For bodies on the pool thread; the future's state is safe to read from any thread.
    bool isCancelRequested() const { return isCanceled(); }

private Q_SLOTS:
    void threadRunPrivate();
    void myFinished();

private:
    void finishOnce();

    AsyncPayload mPayload;
    QMutex mStartMutex;
    AsyncWatcher *mWatcher = nullptr;
    bool mAfterRunDone = false;
};
