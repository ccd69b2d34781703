/*
 * Asks Qt for the folders and has a fallback for each lookup: the kernel's link and then the
 * current folder for the executable, the writable location for application data, the home folder
 * for the rest.
 */
#include "platform/PlatformPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString PlatformPaths::executableDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (start-up checks) the kernel still knows.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString target = self.symLinkTarget();
    // A link to /opt/app/bin/tool gives /opt/app/bin; without a readable link the working folder
    // stands in, wherever that is.
    return target.isEmpty() ? QDir::currentPath() : QFileInfo(target).absolutePath();
}

QString PlatformPaths::applicationDataLocation()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    if (!locations.isEmpty())
        return locations.first();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PlatformPaths::userFolder(QStandardPaths::StandardLocation location)
{
    const QStringList locations = QStandardPaths::standardLocations(location);
    if (!locations.isEmpty() && !locations.first().isEmpty())
        return locations.first();
    return QDir::homePath();
}
