/*
 * Moves each ending runner from the live list to a list of guarded pointers, so that the
 * destructor can finish and delete the former and merely delete what is left of the latter.
 */
#include "app/AsyncWatcher.h"

#include "app/AsyncQueueManager.h"
#include "app/AsyncRunner.h"

#include <QDebug>
#include <QThread>

#include <utility>

AsyncWatcher::AsyncWatcher() = default;

AsyncWatcher::~AsyncWatcher()
{
    // Set first: the cancellations below run afterRun(), after which finishOnce() would otherwise
    // unregister the runner and schedule a deletion besides the one here.
    mDestroying = true;
    AsyncQueueManager *manager = AsyncQueueManager::instance();
    while (!mRunners.isEmpty()) {
        AsyncRunner *runner = mRunners.takeLast();
        // A runner registered twice would otherwise be met again after its deletion.
        mRunners.removeAll(runner);
        // Blocks while the body still runs: the document's data must outlive every body using it.
        runner->cancel();
        runner->waitForFinished();
        runner->cleanup();
        // No longer running, so this leaves the queues and delivers afterRun exactly once.
        runner->cancelRequested();
        runner->waitForFinished();
        manager->tryCancellingRunner(runner);
        delete runner;
    }
    for (const QPointer<AsyncRunner> &runner : std::exchange(mEnded, {})) {
        if (runner && runner->thread() == QThread::currentThread())
            delete runner.data();
    }
}

void AsyncWatcher::registerRunner(AsyncRunner *runner)
{
    if (runner)
        mRunners.append(runner);
}

void AsyncWatcher::unregisterRunner(AsyncRunner *runner)
{
    if (mDestroying || !runner)
        return;
    mRunners.removeAll(runner);
    // Runners already deleted leave null entries; dropping them keeps the list from growing with
    // every job.
    mEnded.removeIf([](const QPointer<AsyncRunner> &ended) { return ended.isNull(); });
    mEnded.append(runner);
    runner->deleteLater();
}

void AsyncWatcher::disconnectRunnerSignals()
{
    int count = 0;
    for (AsyncRunner *runner : std::as_const(mRunners)) {
        QObject *receiver = runner->payload().receiver();
        if (!receiver)
            continue;
        QObject::disconnect(runner, nullptr, receiver, nullptr);
        ++count;
    }
    if (count > 0)
        qInfo() << "[DESTROY] disconnectRunnerSignals: disconnected" << count << "runner(s)";
}
