#pragma once

#include <atomic>

class QObject;

// The data of one background job: who receives the result, through which slot, and whether the
// job was cancelled. Job kinds derive from it and add their input and result fields.
class AsyncPayload
{
public:
    AsyncPayload(QObject *receiver = nullptr, const char *slot = nullptr);
    virtual ~AsyncPayload();

    AsyncPayload(const AsyncPayload &other);
    AsyncPayload &operator=(const AsyncPayload &other);

    virtual bool success() const;
    virtual bool isCancelled() const;
    virtual void setCancelled(bool cancelled = true);

    QObject *receiver() const { return mReceiver; }
    // The slot signature in the form of the SLOT() macro ("1" prefix); static text.
    const char *slot() const { return mSlot; }

private:
    // Set on the GUI thread while a body on a pool thread may be reading it.
    std::atomic_bool mCancelled{false};
    QObject *mReceiver = nullptr;
    const char *mSlot = nullptr;
};
