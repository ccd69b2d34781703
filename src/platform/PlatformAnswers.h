#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the operating system answers to the few questions the start-up checks and the updater ask.
// Each answer left unset is asked of the system; tests set them to play another machine.
class PlatformAnswers
{
public:
    // Name of the volume that holds the program; empty when it cannot be read.
    std::optional<QString> volumeName;
    std::optional<QString> cpuArchitecture;
    // The processor-translation query: 1 translated, 0 native, -1 the query failed.
    std::optional<int> translatedQuery;
    // The platform words of update offers this machine can run.
    std::optional<QStringList> platformWords;
    // The running system's version as "major.minor", which update offers name as their minimum.
    std::optional<QString> systemVersion;
    // Where an installation goes: the installed tree that holds bin/ and Resources/.
    std::optional<QString> bundlePath;
    // The tool that unpacks a disk image into a folder, and the folder such images are unpacked
    // under (the user's own).
    std::optional<QString> diskImageTool;
    std::optional<QString> mountRoot;
    // Play a macOS machine: the words follow the macOS rules of isRunningOnAppleSilicon.
    bool macOS = false;

    static PlatformAnswers &current();
    static void reset();

    static QString readVolumeName();
    static QString readCpuArchitecture();
    static int readTranslatedQuery();
    static QStringList readPlatformWords();
    static QString readSystemVersion();
    static QString readDiskImageTool();
    // Empty when no private folder can be had.
    static QString readMountRoot();
};
