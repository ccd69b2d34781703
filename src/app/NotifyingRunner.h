#pragma once

#include "app/AsyncRunner.h"

// A runner that hands its payload to the slot its caller named, through the notify signal the
// subclass declares (`notifySignal`, the SIGNAL() text of it, static). Its owner's watcher calls
// cleanup() when the owner goes.
class NotifyingRunner : public AsyncRunner
{
    Q_OBJECT

public:
    NotifyingRunner(AsyncWatcher *watcher, const AsyncPayload &payload, const char *notifySignal);

public Q_SLOTS:
    void cleanup() override;

protected:
    // Connects the notify signal to the payload's receiver and slot.
    void beforeRun() override;
    // The connection beforeRun makes when the payload names a receiver and a slot; by name.
    virtual void connectReceiver(QObject *receiver, const char *slot);
    // False for a runner without an owner, and once its owner has gone.
    bool ownerAlive() const { return mOwnerAlive; }

private:
    const char *mNotifySignal = nullptr;
    bool mOwnerAlive = false;
};
