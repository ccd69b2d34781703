/*
 * Builds the job record of an automatic fill and registers its type with Qt, so queued signals can
 * carry it.
 */
#include "model/project/AutoFillPayload.h"

AutoFillPayload::AutoFillPayload(QObject* receiver, const char* finishedSlot, const char* sheetFilledSlot)
    : AsyncPayload(receiver, finishedSlot)
    , sheetFilledSlot(sheetFilledSlot)
{
}

static void registerAutoFillPayload()
{
    qRegisterMetaType<AutoFillPayload>("AutoFillPayload");
}
Q_CONSTRUCTOR_FUNCTION(registerAutoFillPayload)
