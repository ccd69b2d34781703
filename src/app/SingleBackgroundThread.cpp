/*
 * Runs a job on its own thread and queues the completion back to the thread that started it, where
 * the object then deletes itself. Threads started with a guard are also kept in a mutex-protected
 * registry, through which waitForGuard finds a guard's running jobs, waits for them and clears
 * their completions.
 */
#include "app/SingleBackgroundThread.h"

#include <QDebug>
#include <QDeadlineTimer>

QList<SingleBackgroundThread *> SingleBackgroundThread::sRegistry;
QMutex SingleBackgroundThread::sRegistryMutex;

// The flag tells "no context given" from "context destroyed", since the pointer is null in both
// cases.
SingleBackgroundThread::SingleBackgroundThread(const Function &job, QObject *context)
    : QThread(nullptr)
    , mJob(job)
    , mContext(context)
    , mHasContext(context != nullptr)
{
}

SingleBackgroundThread::~SingleBackgroundThread()
{
    {
        QMutexLocker locker(&sRegistryMutex);
        sRegistry.removeOne(this);
    }
    mGuard.clear();
    mCallback = nullptr;
    mJob = nullptr;
}

SingleBackgroundThread *SingleBackgroundThread::runWithPriority(QThread::Priority priority,
                                                                const Function &job,
                                                                const Function &callback,
                                                                QObject *context, QObject *guard)
{
    auto *thread = new SingleBackgroundThread(job, context);
    thread->mCallback = callback;
    thread->mGuard = guard;
    thread->mHasGuard = guard != nullptr;
    if (guard) {
        QMutexLocker locker(&sRegistryMutex);
        sRegistry.append(thread);
    }
    // The thread object belongs to the calling thread, so the completion runs there.
    connect(thread, &QThread::finished, thread, &SingleBackgroundThread::callCallback,
            Qt::QueuedConnection);
    // Started last: the callback, guard, registry entry and connection must be in place before the
    // job can finish.
    thread->start(priority);
    return thread;
}

void SingleBackgroundThread::run()
{
    if (mJob)
        mJob();
}

void SingleBackgroundThread::callCallback()
{
    if (mHasGuard && mGuard.isNull()) {
        qInfo() << "SingleBackgroundThread::callCallback() skipped - guard object was destroyed";
    } else if (mHasContext && mContext.isNull()) {
        qInfo() << "SingleBackgroundThread::callCallback() skipped - context object was destroyed";
    } else {
        // Copied under the lock and called after its release, so the mutex is not held while the
        // completion runs.
        Function callback;
        {
            QMutexLocker locker(&mCallbackMutex);
            callback = mCallback;
        }
        if (callback)
            callback();
    }
    // Reached on the skipped paths as well, so a thread without a completion is still deleted.
    deleteLater();
}

void SingleBackgroundThread::clearCallback()
{
    QMutexLocker locker(&mCallbackMutex);
    mCallback = nullptr;
}

void SingleBackgroundThread::waitForGuard(QObject *guard, int timeoutMs)
{
    if (!guard)
        return;
    QList<SingleBackgroundThread *> threads;
    {
        QMutexLocker locker(&sRegistryMutex);
        for (SingleBackgroundThread *thread : std::as_const(sRegistry)) {
            if (thread->mGuard.data() == guard && thread->isRunning())
                threads.append(thread);
        }
    }
    if (threads.isEmpty())
        return;

    qInfo() << "SingleBackgroundThread::waitForGuard() - waiting for" << threads.size() << "thread(s)";
    for (SingleBackgroundThread *thread : std::as_const(threads)) {
        // The limit applies to one thread at a time: three threads with 200 can take up to 600 ms.
        // Negative values other than -1 count as 0.
        const bool finished = timeoutMs == -1
                                  ? thread->wait(QDeadlineTimer(QDeadlineTimer::Forever))
                                  : thread->wait(QDeadlineTimer(qMax(0, timeoutMs)));
        if (!finished)
            qWarning() << "SingleBackgroundThread::waitForGuard() - thread did not finish within timeout";
        // When the starting thread waits here, it cannot process the queued completion meanwhile,
        // so clearing the callback after the wait is still in time; callCallback then just deletes
        // the object.
        thread->clearCallback();
    }
}
