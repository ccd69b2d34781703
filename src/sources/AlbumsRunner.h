#pragma once

#include "app/NotifyingRunner.h"

#include <QMetaType>

// Lists a photo service's albums in the page queue; one notify to the receiver's slot on the GUI
// thread. A service's runner names its payload and notify signal, and asks the service.
template <class Payload>
class AlbumsRunner : public NotifyingRunner
{
protected:
    AlbumsRunner(AsyncWatcher* watcher, const Payload& payload, const char* notifySignal)
        : NotifyingRunner(watcher, payload, notifySignal)
        , mPayload(payload)
    {
        static const int registered = qRegisterMetaType<Payload>();
        Q_UNUSED(registered);
    }

    // Asks the service for the albums into payload.albums; the service's error, 0 for none.
    virtual int fetchAlbums(Payload& payload) = 0;
    // Emits the service runner's notify signal.
    virtual void notifyReceiver(const Payload& payload) = 0;

    void run() override
    {
        // A job cancelled while it waited asks the service nothing.
        if (isCancelRequested())
            return;
        mPayload.error = fetchAlbums(mPayload);
    }

    void afterRun() override
    {
        if (isCancelRequested())
            mPayload.setCancelled(true);
        notifyReceiver(mPayload);
    }

private:
    Payload mPayload;
};
