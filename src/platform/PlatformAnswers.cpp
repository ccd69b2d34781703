#include "platform/PlatformAnswers.h"

#include "platform/PlatformFunctions.h"
#include "platform/PrivateTempDirectory.h"

#include <QCoreApplication>
#include <QStorageInfo>
#include <QSysInfo>

PlatformAnswers &PlatformAnswers::current()
{
    static PlatformAnswers answers;
    return answers;
}

void PlatformAnswers::reset()
{
    current() = PlatformAnswers();
}

QString PlatformAnswers::readVolumeName()
{
    if (current().volumeName)
        return *current().volumeName;
    return QStorageInfo(QCoreApplication::applicationDirPath()).name();
}

QString PlatformAnswers::readCpuArchitecture()
{
    if (current().cpuArchitecture)
        return *current().cpuArchitecture;
    return QSysInfo::currentCpuArchitecture();
}

// No translation layer exists here, so the query always fails.
int PlatformAnswers::readTranslatedQuery()
{
    return current().translatedQuery.value_or(-1);
}

QStringList PlatformAnswers::readPlatformWords()
{
    if (current().platformWords)
        return *current().platformWords;
    if (current().macOS) {
        QStringList words{QStringLiteral("Q_OS_MAC")};
        if (isRunningOnAppleSilicon())
            words.append(QStringLiteral("Q_OS_MAC_ARM"));
        return words;
    }
    // One word per processor, so that no build for another system or processor is ever taken.
    return {QStringLiteral("Q_OS_LINUX_") + QSysInfo::buildCpuArchitecture().toUpper()};
}

// This platform has no minimum-version rule of its own, so every offer is supported.
QString PlatformAnswers::readSystemVersion()
{
    return current().systemVersion.value_or(QStringLiteral("999.0"));
}

QString PlatformAnswers::readDiskImageTool()
{
    return current().diskImageTool.value_or(QStringLiteral("bsdtar"));
}

QString PlatformAnswers::readMountRoot()
{
    if (current().mountRoot)
        return *current().mountRoot;
    const QString folder = PrivateTempDirectory::path();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/volumes");
}
