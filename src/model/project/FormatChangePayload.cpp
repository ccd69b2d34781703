/*
 * Builds the job record of a format change and makes its type known to Qt, which queued signal
 * arguments need.
 */
#include "model/project/FormatChangePayload.h"

FormatChangePayload::FormatChangePayload(QObject* receiver, const char* finishedSlot, const char* sheetFilledSlot)
    : AsyncPayload(receiver, finishedSlot)
    , sheetFilledSlot(sheetFilledSlot)
{
}

static void registerFormatChangePayload()
{
    qRegisterMetaType<FormatChangePayload>("FormatChangePayload");
}
Q_CONSTRUCTOR_FUNCTION(registerFormatChangePayload)
