/*
 * Runs a project's automatic fill as a job: run() hands the record to applyAutoFillPrivate(),
 * sheetFilledExtern() passes on single sheets, and afterRun() settles the result before it emits
 * the record.
 */
#include "model/project/AutoFillRunner.h"

#include "app/AsyncWatcher.h"

#include "model/project/Project.h"

#include <QDebug>

AutoFillRunner::AutoFillRunner(AsyncWatcher* watcher, const AutoFillPayload& payload)
    : SheetReportingRunner(watcher, payload, SIGNAL(notifyFinished(AutoFillPayload)),
                           SIGNAL(notifySheetFilled(Sheet*, QImage)), payload.sheetFilledSlot)
    , mPayload(payload)
{
    mPayload.runner = this;
}

void AutoFillRunner::sheetFilledExtern(Sheet* sheet)
{
    QImage thumbnail;
    if (reportThumbnail(sheet, mPayload.thumbnailSize, thumbnail))
        Q_EMIT notifySheetFilled(sheet, thumbnail);
}

void AutoFillRunner::run()
{
    // Lets afterRun() tell a job cancelled before its start, which changed nothing, from one
    // stopped midway.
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
    // A cancel outranks a fill that still completed.
    if (mPayload.canceled)
        mPayload.succeeded = false;
    if (isCancelRequested())
        mPayload.setCancelled(true);
    // The record travels on in copies, which must not keep a pointer to this runner.
    mPayload.runner = nullptr;
    Q_EMIT notifyFinished(mPayload);
}
