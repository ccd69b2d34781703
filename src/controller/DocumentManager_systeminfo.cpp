/*
 * Writes the operating system, CPU architecture, kernel, two application directories and the
 * Sentry user ID to the info log.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"

#include <QDebug>
#include <QSysInfo>

void DocumentManager::logSystemInformation()
{
    // Without noquote() QDebug would print each QString in quotation marks, with its special
    // characters escaped.
    qInfo().noquote() << QSysInfo::prettyProductName();
    qInfo().noquote() << QSysInfo::productType();
    qInfo().noquote() << QSysInfo::productVersion();
    qInfo().noquote() << QSysInfo::currentCpuArchitecture();
    qInfo().noquote() << QSysInfo::kernelType();
    qInfo().noquote() << QSysInfo::kernelVersion();
    qInfo().noquote() << QStringLiteral("DataDir ") + ApplicationDirectories::dataDirectory();
    qInfo().noquote() << QStringLiteral("Resources ") + ApplicationDirectories::resourceDirectory();
    qInfo().noquote() << QStringLiteral("Sentry UserID: ") + UserDefault::sentryUserID();
}
