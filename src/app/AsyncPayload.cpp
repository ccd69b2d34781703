/*
 * Carries a job's receiver, slot and cancel flag, and reports no success unless a derived kind
 * overrides success().
 */
#include "app/AsyncPayload.h"

AsyncPayload::AsyncPayload(QObject *receiver, const char *slot)
    : mReceiver(receiver)
    , mSlot(slot)
{
}

// Written out because an atomic cannot be copied; the copy takes the flag's present value and
// misses later cancellations.
AsyncPayload::AsyncPayload(const AsyncPayload &other)
    : mCancelled(other.mCancelled.load())
    , mReceiver(other.mReceiver)
    , mSlot(other.mSlot)
{
}

AsyncPayload &AsyncPayload::operator=(const AsyncPayload &other)
{
    mCancelled = other.mCancelled.load();
    mReceiver = other.mReceiver;
    mSlot = other.mSlot;
    return *this;
}

AsyncPayload::~AsyncPayload() = default;

bool AsyncPayload::success() const
{
    return false;
}

bool AsyncPayload::isCancelled() const
{
    return mCancelled;
}

void AsyncPayload::setCancelled(bool cancelled)
{
    mCancelled = cancelled;
}
