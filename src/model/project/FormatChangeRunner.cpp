/*
 * Moves content from one project into another as a job: run() works through
 * applyFormatChangePrivate() on the target project, and afterRun() restores after a cancel,
 * settles the flags and emits the record.
 */
#include "model/project/FormatChangeRunner.h"

#include "app/AsyncWatcher.h"

#include "model/project/Project.h"

#include <QDebug>

FormatChangeRunner::FormatChangeRunner(AsyncWatcher* watcher, const FormatChangePayload& payload)
    : SheetReportingRunner(watcher, payload, SIGNAL(notifyFinished(FormatChangePayload)),
                           SIGNAL(notifySheetFilled(Sheet*, QImage)), payload.sheetFilledSlot)
    , mPayload(payload)
{
    // Set in the runner's own copy; the record the caller passed in stays unchanged.
    mPayload.runner = this;
}

void FormatChangeRunner::sheetFilledExtern(Sheet* sheet)
{
    QImage thumbnail;
    if (reportThumbnail(sheet, mPayload.thumbnailSize, thumbnail))
        Q_EMIT notifySheetFilled(sheet, thumbnail);
}

void FormatChangeRunner::run()
{
    // Without this mark a job cancelled while still waiting would trigger a restore of an
    // untouched project.
    mBodyRan = true;
    mPayload.succeeded = mPayload.project && mPayload.project->applyFormatChangePrivate(mPayload);
}

void FormatChangeRunner::afterRun()
{
    mPayload.canceled = isCancelRequested();
    // A body stopped by the cancel leaves a half-worked project; never one whose document closes.
    if (mBodyRan && mPayload.canceled && !mPayload.succeeded && mPayload.project
        && !(watcher() && watcher()->isDestroying()))
        mPayload.project->restoreAfterCancelledJob(mPayload.sourceProject);
    if (mPayload.canceled)
        mPayload.succeeded = false;
    if (isCancelRequested())
        mPayload.setCancelled(true);
    // Cleared before the emit, because receivers get a copy that can outlive the runner.
    mPayload.runner = nullptr;
    Q_EMIT notifyFinished(mPayload);
}
