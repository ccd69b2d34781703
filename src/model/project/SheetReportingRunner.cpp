#include "model/project/SheetReportingRunner.h"

#include "model/project/SheetReport.h"

namespace {

// The progress page shows the latest sheet only: pictures made more often are not seen, and each
// costs the GUI thread, which also lays out the sheets, a render of the whole sheet.
constexpr qint64 kThumbnailIntervalMs = 250;

} // namespace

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
    if (mLastThumbnail.isValid() && !mLastThumbnail.hasExpired(kThumbnailIntervalMs))
        return true;
    thumbnail = sheetReportThumbnail(this, sheet, size);
    if (!thumbnail.isNull())
        mLastThumbnail.start();
    return !isCancelRequested();
}
