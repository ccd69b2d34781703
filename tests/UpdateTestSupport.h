#pragma once

// Helpers of the self-update tests: files, tools and disk images made with xorriso.

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// Writes the file, making its folders; permissions are set when given.
inline bool writeFileMakingFolders(const QString &path, const QByteArray &bytes, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeBytes(path, bytes))
        return false;
    return permissions == QFile::Permissions() || QFile::setPermissions(path, permissions);
}

// The tool's exit code (-1 when it did not end normally within a minute); its merged output in output.
inline int runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

inline bool hasXorriso()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty();
}

// An ISO 9660 image with Rock Ridge entries (modes and links kept) of the folder's content.
inline bool makeDiskImage(const QString &content, const QString &image)
{
    QByteArray output;
    const int status = runTool(QStringLiteral("xorriso"),
                               {QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet"),
                                QStringLiteral("-R"), QStringLiteral("-V"), QStringLiteral("Tessaravond"),
                                QStringLiteral("-o"), image, content},
                               &output);
    if (status != 0)
        qWarning() << output;
    return status == 0;
}
