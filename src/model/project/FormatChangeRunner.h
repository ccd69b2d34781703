#pragma once

#include "app/AsyncRunner.h"
#include "model/project/FormatChangePayload.h"

#include <QImage>

class Sheet;

// Runs the move of a project's content into another format on the page queue.
class FormatChangeRunner : public AsyncRunner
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

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    FormatChangePayload mPayload;
    bool mBodyRan = false;
};
