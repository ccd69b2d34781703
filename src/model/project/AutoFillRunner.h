#pragma once

#include "model/project/AutoFillPayload.h"
#include "model/project/SheetReportingRunner.h"

// Runs the automatic filling of a project on the page queue.
class AutoFillRunner : public SheetReportingRunner
{
    Q_OBJECT

public:
    AutoFillRunner(AsyncWatcher* watcher, const AutoFillPayload& payload);

    AutoFillPayload autoFillPayload() const { return mPayload; }
    // Reports a finished sheet with its thumbnail, unless the job was cancelled.
    void sheetFilledExtern(Sheet* sheet);
    bool isJobCancelled() const { return isCancelRequested(); }

Q_SIGNALS:
    void notifyFinished(AutoFillPayload payload);
    void notifySheetFilled(Sheet* sheet, QImage thumbnail);

protected:
    void run() override;
    void afterRun() override;

private:
    AutoFillPayload mPayload;
    bool mBodyRan = false;
};
