#pragma once

#include <QString>

#include <optional>

// The operating system the program runs on, for reports.
class PlatformInfo
{
public:
    PlatformInfo() = delete;

    static QString operatingSystemName();
    static int operatingSystemMajorVersion();
    static int operatingSystemMinorVersion();
    // Whether this build may run on the system it was started on; every Linux system the build
    // starts on is one it was made for.
    static bool isSystemCompatible();
    // Replaces the answer above until reset with an empty value (tests).
    static void setSystemCompatibleOverride(std::optional<bool> answer);
};
