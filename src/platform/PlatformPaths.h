#pragma once

#include <QStandardPaths>
#include <QString>

// Where this platform keeps the running program and the user's folders.
class PlatformPaths
{
public:
    PlatformPaths() = delete;

    // Folder of the running executable; also usable before the application object exists.
    static QString executableDirectory();
    // First application-data location for the current organisation and application name.
    static QString applicationDataLocation();
    // First location of that kind; the home folder when the platform knows none.
    static QString userFolder(QStandardPaths::StandardLocation location);
};
