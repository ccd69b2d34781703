/*
 * Connects the runner's notify signal to the slot named in its payload just before the run, and
 * clears its owner flag when cleanup() is called.
 */
#include "app/NotifyingRunner.h"

NotifyingRunner::NotifyingRunner(AsyncWatcher *watcher, const AsyncPayload &payload, const char *notifySignal)
    : AsyncRunner(watcher, payload)
    , mNotifySignal(notifySignal)
    , mOwnerAlive(watcher != nullptr)
{
}

void NotifyingRunner::cleanup()
{
    mOwnerAlive = false;
}

void NotifyingRunner::beforeRun()
{
    const AsyncPayload data = payload();
    // A payload lacking either part leaves the signal unconnected; nothing here stops the run.
    if (data.receiver() && data.slot())
        connectReceiver(data.receiver(), data.slot());
}

void NotifyingRunner::connectReceiver(QObject *receiver, const char *slot)
{
    connect(this, mNotifySignal, receiver, slot);
}
