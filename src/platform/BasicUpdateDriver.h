#pragma once

#include <QObject>

// One update of the application from its download to its installation. The steps themselves
// belong to the system's update mechanism; what the shutdown needs is to finish a started update
// before the program ends.
class BasicUpdateDriver : public QObject
{
    Q_OBJECT

public:
    enum UpdateStep {
        StepNotStarted,
        StepDownloading,
        StepExtracted,
        StepInstalled
    };

    explicit BasicUpdateDriver(QObject* parent = nullptr);

    bool isAborted() const { return mAborted; }
    // The user or an error gave the update up: nothing more of it runs.
    void abortUpdate() { mAborted = true; }
    UpdateStep updateStep() const { return mUpdateStep; }

    // At shutdown: finishes a running download or installs an extracted update on a background
    // thread and returns once that work has ended; nothing for an aborted driver, before the
    // download has started or after the installation.
    void installPendingUpdate();

protected:
    void setUpdateStep(UpdateStep step) { mUpdateStep = step; }
    // The remaining work of the current step; runs on a background thread.
    virtual void completePendingWork() {}

private:
    bool mAborted = false;
    UpdateStep mUpdateStep = StepNotStarted;
};
