/*
 * Takes the system's name and version from QSysInfo and falls back to the kernel's name, or to 0
 * for a version part that is absent or not a number. The compatibility answer is true until an
 * override is stored.
 */
#include "platform/PlatformInfo.h"

#include <QStringList>
#include <QSysInfo>

namespace {

int versionPart(int index)
{
    // "22.04" gives 22 and 4; a release without a version splits into one empty part, which fails
    // toInt() and gives 0.
    const QStringList parts = QSysInfo::productVersion().split(QLatin1Char('.'));
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const int value = parts.at(index).toInt(&ok);
    return ok ? value : 0;
}

std::optional<bool> sCompatibleOverride;

} // namespace

QString PlatformInfo::operatingSystemName()
{
    QString name = QSysInfo::productType();
    if (name.isEmpty() || name == QLatin1String("unknown"))
        name = QSysInfo::kernelType();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

int PlatformInfo::operatingSystemMajorVersion()
{
    return versionPart(0);
}

int PlatformInfo::operatingSystemMinorVersion()
{
    return versionPart(1);
}

bool PlatformInfo::isSystemCompatible()
{
    return sCompatibleOverride.value_or(true);
}

void PlatformInfo::setSystemCompatibleOverride(std::optional<bool> answer)
{
    sCompatibleOverride = answer;
}
