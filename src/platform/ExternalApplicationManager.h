#pragma once

#include "platform/ExternalApplication.h"
#include "platform/ExternalApplicationHandle.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The programs an image can be opened with, and the files handed to them. On this platform
// only the programs the user registered are known.
class ExternalApplicationManager
{
public:
    static ExternalApplicationManager* instance();

    // The registered programs; the extension does not narrow them here.
    QList<ExternalApplication> applicationsForExtension(const QString& extension) const;
    // Starts the handle's program with the local file as its one argument, never through a
    // shell, and remembers the handle under that path. False when nothing was started.
    bool launchFileWithApplication(const ExternalApplicationHandle& handle);
    // The handle remembered for the local path; null when none is.
    ExternalApplicationHandle* externalApplicationHandle(const QString& path);
    // Asks for an executable in a file dialog and registers it; empty when cancelled or refused.
    ExternalApplication registerNewApplication();
    // Registers a program by path; empty when the path is not an executable file.
    ExternalApplication registerApplication(const QString& path);
    // Forgets every registered program, in the settings and here.
    void removeExternalApplications();

    // The record shown for a program path.
    static ExternalApplication applicationForPath(const QString& path);

private:
    ExternalApplicationManager();
    ~ExternalApplicationManager();

    class ExternalApplicationManagerPrivate;
    std::unique_ptr<ExternalApplicationManagerPrivate> d;
};
