#include "model/project/FormatChangeRunner.h"

#include "app/AsyncWatcher.h"

#include "model/project/Project.h"
#include "model/project/SheetReport.h"

#include <QDebug>

FormatChangeRunner::FormatChangeRunner(AsyncWatcher* watcher, const FormatChangePayload& payload)
    : AsyncRunner(watcher, payload)
    , mPayload(payload)
{
    mPayload.runner = this;
}

void FormatChangeRunner::sheetFilledExtern(Sheet* sheet)
{
    if (isCancelRequested())
        return;
    const QImage thumbnail = sheetReportThumbnail(this, sheet, mPayload.thumbnailSize);
    if (isCancelRequested())
        return;
    Q_EMIT notifySheetFilled(sheet, thumbnail);
}

void FormatChangeRunner::cleanup()
{
}

void FormatChangeRunner::beforeRun()
{
    QObject* receiver = mPayload.receiver();
    if (!receiver)
        return;
    if (mPayload.slot())
        connect(this, SIGNAL(notifyFinished(FormatChangePayload)), receiver, mPayload.slot());
    if (mPayload.sheetFilledSlot)
        connect(this, SIGNAL(notifySheetFilled(Sheet*, QImage)), receiver, mPayload.sheetFilledSlot,
                Qt::QueuedConnection);
}

void FormatChangeRunner::run()
{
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
    mPayload.runner = nullptr;
    Q_EMIT notifyFinished(mPayload);
}
