#include "app/GuiSlice.h"

#include "app/AsyncRunner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct SliceState {
    std::mutex mutex;
    std::condition_variable done;
    bool started = false;
    bool finished = false;
    bool dropped = false;
};

bool onGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Queues the step on target's thread and waits for it; a step that has not started when
// abandoned() turns true is dropped.
bool queueAndWait(QObject* target, const std::function<void()>& step, const std::function<bool()>& abandoned)
{
    auto state = std::make_shared<SliceState>();
    QMetaObject::invokeMethod(
        target,
        [state, &step] {
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                if (state->dropped)
                    return;
                state->started = true;
            }
            step();
            std::lock_guard<std::mutex> lock(state->mutex);
            state->finished = true;
            state->done.notify_all();
        },
        Qt::QueuedConnection);

    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->finished) {
        state->done.wait_for(lock, std::chrono::milliseconds(20));
        if (!state->started && !state->finished && abandoned()) {
            state->dropped = true;
            return false;
        }
    }
    return true;
}

} // namespace

bool runGuiSlice(AsyncRunner* runner, const std::function<void()>& step)
{
    if (!runner || onGuiThread()) {
        step();
        return true;
    }
    if (runner->isCanceled())
        return false;
    // The runner lives on the GUI thread; a runner deleted before the pass drops the step.
    return queueAndWait(runner, step, [runner] { return runner->isCanceled(); });
}

bool runGuiSlice(const QPointer<QObject>& guard, const std::function<void()>& step)
{
    const QPointer<QObject> watched(guard);
    QObject* target = watched.data();
    if (!target)
        return false;
    if (onGuiThread()) {
        step();
        return true;
    }
    // Qt drops the queued call itself when the guard is destroyed first.
    return queueAndWait(target, step, [&watched] { return watched.isNull(); });
}
