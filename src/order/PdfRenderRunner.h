#pragma once

#include "model/project/SheetReportingRunner.h"
#include "order/PdfRenderPayload.h"

// Renders a project's print files or its preview PDF on the page queue. The sheets are painted
// on the GUI thread, one per event-loop pass; the runner's thread only drives the passes.
class PdfRenderRunner : public SheetReportingRunner
{
    Q_OBJECT

public:
    PdfRenderRunner(AsyncWatcher* watcher, const PdfRenderPayload& payload);

    PdfRenderPayload pdfRenderPayload() const { return mPayload; }
    // Sends the thumbnail of a rendered sheet to the receiver, unless the render was cancelled.
    void sheetRenderedExtern(Sheet* sheet);
    bool isRenderCancelled() const { return isCancelRequested(); }

Q_SIGNALS:
    void notifyFinished(PdfRenderPayload payload);
    void notifySheetRendered(Sheet* sheet, QImage thumbnail);

protected:
    void run() override;
    void afterRun() override;

private:
    PdfRenderPayload mPayload;
};
