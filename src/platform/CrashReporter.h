#pragma once

#include <QString>

// Crash reports kept on this machine: fatal signals write a small report file (signal, time,
// release, user id, backtrace, the attached log file's path) into the database folder.
class CrashReporter
{
public:
    struct Options
    {
        QString dsn;
        QString release;
        QString handlerPath;
        QString databasePath;
        QString attachmentPath;
    };

    // Installs the signal handlers; false when the database folder cannot be made.
    static bool init(const Options &options);
    static void setUserId(const QString &userId);
    static bool isInitialized();
    // Removes the handlers again (the system's default action returns).
    static void shutdown();

    static QString reportFilePrefix() { return QStringLiteral("crash-"); }
};
