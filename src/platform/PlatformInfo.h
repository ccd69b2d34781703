#pragma once

#include <QString>

// The operating system the program runs on, for reports.
class PlatformInfo
{
public:
    PlatformInfo() = delete;

    static QString operatingSystemName();
    static int operatingSystemMajorVersion();
    static int operatingSystemMinorVersion();
};
