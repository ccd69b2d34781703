/*
 * Builds the job record of a PDF render, reads its success from the render record's error code and
 * registers both types with Qt.
 */
#include "order/PdfRenderPayload.h"

PdfRenderPayload::PdfRenderPayload(QObject* receiver, const char* finishedSlot, const char* sheetRenderedSlot)
    : AsyncPayload(receiver, finishedSlot)
    , sheetRenderedSlot(sheetRenderedSlot)
{
}

bool PdfRenderPayload::success() const
{
    return info.error == PdfRenderInfo::NoError;
}

static void registerPdfRenderPayload()
{
    qRegisterMetaType<PdfRenderPayload>("PdfRenderPayload");
    qRegisterMetaType<PdfRenderInfo>("PdfRenderInfo");
}
// Runs while the application object is constructed, so queued signals can carry both types.
Q_CONSTRUCTOR_FUNCTION(registerPdfRenderPayload)
