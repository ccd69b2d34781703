#pragma once

#include "platform/ExternalApplication.h"
#include "platform/ExternalApplicationHandle.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The programs an image can be opened with, and the files handed to them: those the user
// registered and those the desktop offers for the file type (its ".desktop" entries).
class ExternalApplicationManager
{
public:
    static ExternalApplicationManager* instance();

    // Adds the registered programs and those the desktop offers for the extension's type, then
    // answers every program known so far; the list only grows, one entry per display name.
    const QList<ExternalApplication>& applicationsForExtension(const QString& extension);
    // Whether a known program's location names the same file.
    bool contains(const QString& location) const;
    void registerExternalApplicationHandle(const QString& path, const ExternalApplicationHandle& handle);
    // The argument list that opens file with the program at location: a ".desktop" entry's
    // "Exec=" line with its file codes replaced, or the program with the file. Empty when the
    // entry cannot be read or its line does not split cleanly.
    static QStringList commandLineForFile(const QString& location, const QString& file);
    // Starts the handle's program with the local file as its one argument, never through a
    // shell, and remembers the handle under that path. False when nothing was started.
    bool launchFileWithApplication(const ExternalApplicationHandle& handle);
    // The handle remembered for the local path; null when none is.
    ExternalApplicationHandle* externalApplicationHandle(const QString& path);
    // Asks for an executable in a file dialog and registers it; empty when cancelled or refused.
    ExternalApplication registerNewApplication();
    // Registers a program by path; empty when the path is not an executable file or is known.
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
