#pragma once

#include <QObject>
#include <QPointer>

#include "platform/BasicUpdateDriver.h"

// Self-update of the application. Linux builds are updated by the system's packages, so there
// is no update driver here.
class Updater : public QObject
{
    Q_OBJECT

public:
    static Updater* instance();

    // Starts an update check; without silent the update overlay is asked for at once.
    void checkForUpdates(bool silent);
    // The running update driver, or null; the system's packages update Linux builds, so none
    // is set there.
    BasicUpdateDriver* currentUpdate() const { return mCurrentUpdate.data(); }
    void setCurrentUpdate(BasicUpdateDriver* driver) { mCurrentUpdate = driver; }

Q_SIGNALS:
    void showUpdateGUI();

private:
    Updater() = default;

    QPointer<BasicUpdateDriver> mCurrentUpdate;
};
