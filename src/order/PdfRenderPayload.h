#pragma once

#include "app/AsyncPayload.h"
#include "order/PdfRenderInfo.h"

#include <QMetaType>

class PdfRenderRunner;

// The job record of a PDF render: receiver, finished and per-sheet slots, and the render record.
class PdfRenderPayload : public AsyncPayload
{
public:
    PdfRenderPayload(QObject* receiver = nullptr, const char* finishedSlot = nullptr,
                     const char* sheetRenderedSlot = nullptr);

    bool success() const override;

    const char* sheetRenderedSlot = nullptr;
    PdfRenderRunner* runner = nullptr;
    PdfRenderInfo info;
};

Q_DECLARE_METATYPE(PdfRenderPayload)
