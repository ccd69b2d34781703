#pragma once

#include "app/AsyncRunner.h"
#include "model/project/AutoFillPayload.h"

#include <QImage>

class Sheet;

// Runs the automatic filling of a project on the page queue.
class AutoFillRunner : public AsyncRunner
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

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    AutoFillPayload mPayload;
    bool mBodyRan = false;
};
