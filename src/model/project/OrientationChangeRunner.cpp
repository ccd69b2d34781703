/*
 * Switches a project's orientation as a job: beforeRun() opens an undo macro, run() changes
 * attribute and first sheet, and afterRun() closes the macro and emits the result.
 */
#include "model/project/OrientationChangeRunner.h"

#include "app/GuiSlice.h"
#include "model/project/Project.h"

OrientationChangeRunner::OrientationChangeRunner(AsyncWatcher* watcher, const OrientationChangePayload& payload)
    : NotifyingRunner(watcher, payload, SIGNAL(notifyFinished(OrientationChangePayload)))
    , mPayload(payload)
{
    mPayload.runner = this;
}

void OrientationChangeRunner::beforeRun()
{
    if (Project* project = mPayload.project) {
        const QString text = tr("Switch Orientation");
        // Must be paired with endMacro() in afterRun(); otherwise later edits would land in the
        // same undo step.
        project->beginMacro(text);
        Q_EMIT project->longRunningProcessStarted(text);
    }
    NotifyingRunner::beforeRun();
    QObject* receiver = mPayload.receiver();
    if (receiver && mPayload.progressSlot)
        connect(this, SIGNAL(notifyProgress(qreal)), receiver, mPayload.progressSlot, Qt::QueuedConnection);
}

void OrientationChangeRunner::run()
{
    Project* project = mPayload.project;
    if (!project)
        return;
    runGuiSlice(this, [&] {
        // A value without a kind names no attribute, so then just the sheet is turned.
        if (mPayload.orientationValue.kind())
            project->setAttribute(mPayload.orientationValue.kind(), mPayload.orientationValue);
        const SheetList sheets = project->sheets();
        if (!sheets.isEmpty())
            sheets.first()->switchSheetOrientation();
        mPayload.succeeded = true;
    });
}

void OrientationChangeRunner::afterRun()
{
    // The macro is closed before notifyFinished(), so receivers find the undo step complete.
    if (Project* project = mPayload.project) {
        project->endMacro();
        Q_EMIT project->longRunningProcessFinished();
    }
    mPayload.canceled = isCancelRequested();
    if (mPayload.canceled)
        mPayload.succeeded = false;
    if (isCancelRequested())
        mPayload.setCancelled(true);
    mPayload.runner = nullptr;
    Q_EMIT notifyFinished(mPayload);
}
