#include "app/AsyncRunner.h"

#include "app/AsyncQueueManager.h"
#include "app/AsyncWatcher.h"

#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

AsyncRunner::AsyncRunner(AsyncWatcher *watcher, const AsyncPayload &payload)
    : QFutureWatcher<void>(nullptr)
    , mPayload(payload)
    , mWatcher(watcher)
{
    if (mWatcher)
        mWatcher->registerRunner(this);
}

AsyncRunner::~AsyncRunner() = default;

bool AsyncRunner::runsImmediately() const
{
    return false;
}

bool AsyncRunner::isSidebarRunner() const
{
    return false;
}

bool AsyncRunner::runsAhead() const
{
    return false;
}

void AsyncRunner::execute()
{
    prepare();
    AsyncQueueManager::instance()->enqueueRunner(this);
}

void AsyncRunner::executeAfterCurrentEvent()
{
    prepare();
    AsyncQueueManager::instance()->enqueueRunnerAfterCurrentEvent(this);
}

void AsyncRunner::prepare()
{
    beforeRun();
    connect(this, &QFutureWatcherBase::finished, this, &AsyncRunner::myFinished);
}

void AsyncRunner::start(QThreadPool *pool)
{
    if (!pool)
        pool = QThreadPool::globalInstance();
    // The body may read the watched future, so it waits until the future is set.
    QMutexLocker locker(&mStartMutex);
    setFuture(QtConcurrent::run(pool, [this] {
        { QMutexLocker bodyLocker(&mStartMutex); }
        threadRunPrivate();
    }));
}

AsyncPayload AsyncRunner::payload() const
{
    return mPayload;
}

void AsyncRunner::threadRunPrivate()
{
    run();
}

void AsyncRunner::myFinished()
{
    finishOnce();
}

void AsyncRunner::cancelRequested()
{
    const bool wasRunning = isRunning();
    cancel();
    mPayload.setCancelled(true);
    if (wasRunning)
        return; // the body runs to its end; finished() then delivers afterRun

    AsyncQueueManager::instance()->tryCancellingRunner(this);
    finishOnce();
}

// A cancellation can meet a finished() still on its way, so the end is handled once.
void AsyncRunner::finishOnce()
{
    if (mAfterRunDone)
        return;
    mAfterRunDone = true;
    // The completion may close the document, whose watcher then deletes this runner directly.
    const QPointer<AsyncRunner> self(this);
    afterRun();
    if (!self)
        return;
    if (mWatcher) {
        if (!mWatcher->isDestroying())
            mWatcher->unregisterRunner(this);
    } else {
        deleteLater();
    }
}
