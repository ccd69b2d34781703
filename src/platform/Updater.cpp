#include "platform/Updater.h"

#include "app/ApplicationDefault.h"
#include "app/UpdateServerRequest.h"

#include <QDebug>
#include <QUrl>

Updater *Updater::instance()
{
    // Lives for the whole run.
    static Updater *updater = new Updater();
    return updater;
}

void Updater::checkForUpdates(bool silent)
{
    BasicUpdateDriver *driver = currentUpdate();
    if (driver && !driver->isFinished()) {
        if (silent)
            return;
        driver->setSilent(false);
        Q_EMIT driver->showUpdateGUI();
        return;
    }
    if (driver) {
        // After an installation the overlay offers the restart instead of a new check.
        if (driver->currentStep() == BasicUpdateDriver::InstallerFinished) {
            Q_EMIT driver->showUpdateGUI();
            return;
        }
        driver->deleteLater();
        mCurrentUpdate.clear();
    }

    driver = new BasicUpdateDriver(this);
    // Not a child: the driver goes only when a later check replaces it.
    driver->setParent(nullptr);
    mCurrentUpdate = driver;
    driver->setSilent(silent);
    const QUrl url = UpdateServerRequest::forAddress(ApplicationDefault::applicationUpdateUrl()).url();
    connect(driver, &UpdateDriver::updateAborted, this, &Updater::onUpdateDidFinish);
    connect(driver, &UpdateDriver::showUpdateGUI, this, &Updater::showUpdateGUI);
    driver->checkForUpdates(url, nullptr);
    if (!silent)
        Q_EMIT driver->showUpdateGUI();
}

void Updater::onUpdateDidFinish()
{
}

void Updater::installUpdate()
{
    BasicUpdateDriver *driver = currentUpdate();
    if (driver && driver->currentStep() == BasicUpdateDriver::ExtractingFinished)
        driver->installUpdate();
    else if (driver && driver->currentStep() == BasicUpdateDriver::InstallerFinished)
        BasicUpdateDriver::requestRelaunch(ApplicationDefault::applicationRestartCode());
    else
        qInfo() << "Updater: nothing to install";
}
