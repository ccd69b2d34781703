#pragma once

#include "app/AsyncRunner.h"
#include "model/project/OrientationChangePayload.h"

// Switches a project between portrait and landscape inside one undo step.
class OrientationChangeRunner : public AsyncRunner
{
    Q_OBJECT

public:
    OrientationChangeRunner(AsyncWatcher* watcher, const OrientationChangePayload& payload);

    OrientationChangePayload orientationChangePayload() const { return mPayload; }

Q_SIGNALS:
    void notifyFinished(OrientationChangePayload payload);
    void notifyProgress(qreal percent);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    OrientationChangePayload mPayload;
};
