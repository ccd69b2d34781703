#pragma once

#include <QObject>
#include <QPointer>

#include "platform/BasicUpdateDriver.h"

// The program's one entry to self-update: starts a check, installs what a check has unpacked,
// and answers the driver of the update under way.
class Updater : public QObject
{
    Q_OBJECT

public:
    static Updater *instance();

    // The running update driver, or null.
    BasicUpdateDriver *currentUpdate() const { return mCurrentUpdate.data(); }
    // Tests put stand-in drivers in place; the updater does not own them.
    void setCurrentUpdate(BasicUpdateDriver *driver) { mCurrentUpdate = driver; }
    // At an unpacked update: installs it; after an installation: asks for the relaunch.
    void installUpdate();

Q_SIGNALS:
    void showUpdateGUI();

public Q_SLOTS:
    // Starts a check, or brings the one under way forward.
    void checkForUpdates(bool silent);

private Q_SLOTS:
    void onUpdateDidFinish();

private:
    Updater() = default;

    QPointer<BasicUpdateDriver> mCurrentUpdate;
};
