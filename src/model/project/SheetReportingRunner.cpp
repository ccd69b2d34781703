#include "model/project/SheetReportingRunner.h"

#include "model/project/SheetReport.h"

SheetReportingRunner::SheetReportingRunner(AsyncWatcher* watcher, const AsyncPayload& payload,
                                           const char* notifySignal, const char* sheetSignal,
                                           const char* sheetSlot)
    : NotifyingRunner(watcher, payload, notifySignal)
    , mSheetSignal(sheetSignal)
    , mSheetSlot(sheetSlot)
{
}

void SheetReportingRunner::beforeRun()
{
    NotifyingRunner::beforeRun();
    QObject* receiver = payload().receiver();
    if (receiver && mSheetSlot)
        connect(this, mSheetSignal, receiver, mSheetSlot, Qt::QueuedConnection);
}

bool SheetReportingRunner::reportThumbnail(Sheet* sheet, const QSizeF& size, QImage& thumbnail)
{
    if (isCancelRequested())
        return false;
    thumbnail = sheetReportThumbnail(this, sheet, size);
    return !isCancelRequested();
}
