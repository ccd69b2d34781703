#include "platform/Installer.h"

#include "platform/InstallerApp.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Folders only: no hidden entries, no links.
QFileInfoList subfolders(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
}

} // namespace

Installer::Installer(const QString &itemPath)
    : mItemPath(itemPath)
{
}

void Installer::emitFinished(bool hasError)
{
    Q_EMIT finished(this, hasError);
}

Installer *Installer::createInstaller(const QString &folder)
{
    const QLatin1String bundleSuffix(".app");
    for (const QFileInfo &entry : subfolders(folder)) {
        if (entry.absoluteFilePath().endsWith(bundleSuffix))
            return new InstallerApp(entry.absoluteFilePath());
        for (const QFileInfo &inner : subfolders(entry.absoluteFilePath())) {
            if (inner.absoluteFilePath().endsWith(bundleSuffix))
                return new InstallerApp(inner.absoluteFilePath());
        }
    }
    return nullptr;
}
