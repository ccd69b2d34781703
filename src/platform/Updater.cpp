#include "platform/Updater.h"

#include <QDebug>

Updater* Updater::instance()
{
    // Lives for the whole run.
    static Updater* updater = new Updater();
    return updater;
}

void Updater::checkForUpdates(bool silent)
{
    qInfo() << "Updater: updates come with the system's packages here";
    if (!silent)
        Q_EMIT showUpdateGUI();
}

void Updater::installUpdate()
{
    BasicUpdateDriver* driver = currentUpdate();
    if (driver && !driver->isAborted() && driver->updateStep() == BasicUpdateDriver::StepExtracted) {
        driver->installPendingUpdate();
        return;
    }
    qInfo() << "Updater: nothing to install, updates come with the system's packages here";
}
