/*
 * Declares a job whose phases share mPayload, a copy of the caller's record; results therefore
 * come back through notifyFinished() or orientationChangePayload(), not through the record that
 * was passed in.
 */
#pragma once

#include "app/NotifyingRunner.h"
#include "model/project/OrientationChangePayload.h"

// Switches a project between portrait and landscape inside one undo step.
class OrientationChangeRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    OrientationChangeRunner(AsyncWatcher* watcher, const OrientationChangePayload& payload);

    OrientationChangePayload orientationChangePayload() const { return mPayload; }

Q_SIGNALS:
    void notifyFinished(OrientationChangePayload payload);
    void notifyProgress(qreal percent);

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    OrientationChangePayload mPayload;
};
