#include "model/project/AutoFillRunner.h"

#include "app/AsyncWatcher.h"

#include "model/project/Project.h"
#include "model/project/SheetReport.h"

#include <QDebug>

AutoFillRunner::AutoFillRunner(AsyncWatcher* watcher, const AutoFillPayload& payload)
    : AsyncRunner(watcher, payload)
    , mPayload(payload)
{
    mPayload.runner = this;
}

void AutoFillRunner::sheetFilledExtern(Sheet* sheet)
{
    if (isCancelRequested())
        return;
    const QImage thumbnail = sheetReportThumbnail(this, sheet, mPayload.thumbnailSize);
    if (isCancelRequested())
        return;
    Q_EMIT notifySheetFilled(sheet, thumbnail);
}

void AutoFillRunner::cleanup()
{
}

void AutoFillRunner::beforeRun()
{
    QObject* receiver = mPayload.receiver();
    if (!receiver)
        return;
    if (mPayload.slot())
        connect(this, SIGNAL(notifyFinished(AutoFillPayload)), receiver, mPayload.slot());
    if (mPayload.sheetFilledSlot)
        connect(this, SIGNAL(notifySheetFilled(Sheet*, QImage)), receiver, mPayload.sheetFilledSlot,
                Qt::QueuedConnection);
}

void AutoFillRunner::run()
{
    mBodyRan = true;
    qInfo() << "Starting AutoFill";
    mPayload.succeeded = mPayload.project && mPayload.project->applyAutoFillPrivate(mPayload);
    qInfo() << "Finished AutoFill";
}

void AutoFillRunner::afterRun()
{
    mPayload.canceled = isCancelRequested();
    // A body stopped by the cancel leaves a half-worked project; never one whose document closes.
    if (mBodyRan && mPayload.canceled && !mPayload.succeeded && mPayload.project
        && !(watcher() && watcher()->isDestroying()))
        mPayload.project->restoreAfterCancelledJob(nullptr);
    if (mPayload.canceled)
        mPayload.succeeded = false;
    if (isCancelRequested())
        mPayload.setCancelled(true);
    mPayload.runner = nullptr;
    Q_EMIT notifyFinished(mPayload);
}
