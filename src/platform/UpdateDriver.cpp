#include "platform/UpdateDriver.h"

UpdateDriver::UpdateDriver(Updater *updater)
    : mUpdater(updater)
{
}

void UpdateDriver::checkForUpdates(const QUrl &url, UpdateHost *host)
{
    Q_UNUSED(host);
    mFeedUrl = url;
}

void UpdateDriver::abortUpdate()
{
    setFinished(true);
    Q_EMIT updateAborted();
}
