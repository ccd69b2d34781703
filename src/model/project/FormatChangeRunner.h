#pragma once

#include "model/project/FormatChangePayload.h"
#include "model/project/SheetReportingRunner.h"

// Runs the move of a project's content into another format on the page queue.
class FormatChangeRunner : public SheetReportingRunner
{
    Q_OBJECT

public:
    FormatChangeRunner(AsyncWatcher* watcher, const FormatChangePayload& payload);

    FormatChangePayload formatChangePayload() const { return mPayload; }
    // Reports a finished sheet with its thumbnail, unless the job was cancelled.
    void sheetFilledExtern(Sheet* sheet);
    bool isJobCancelled() const { return isCancelRequested(); }

Q_SIGNALS:
    void notifyFinished(FormatChangePayload payload);
    void notifySheetFilled(Sheet* sheet, QImage thumbnail);

protected:
    void run() override;
    void afterRun() override;

private:
    FormatChangePayload mPayload;
    bool mBodyRan = false;
};
