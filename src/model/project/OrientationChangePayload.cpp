/*
 * Builds the job record of an orientation switch, with a progress slot besides the finished one,
 * and registers its type for queued signals.
 */
#include "model/project/OrientationChangePayload.h"

OrientationChangePayload::OrientationChangePayload(QObject* receiver, const char* finishedSlot,
                                                   const char* progressSlot)
    : AsyncPayload(receiver, finishedSlot)
    , progressSlot(progressSlot)
{
}

static void registerOrientationChangePayload()
{
    qRegisterMetaType<OrientationChangePayload>("OrientationChangePayload");
}
Q_CONSTRUCTOR_FUNCTION(registerOrientationChangePayload)
