#include "app/TempFileManager.h"

#include "app/UserDefault.h"
#include "platform/PrivateTempDirectory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

QString TempFileManager::createTempFileName(const QString& folder, const QString& pattern, QString* reason)
{
    QString base = folder;
    QString problem;
    // Without a folder the name goes into the user's private temporary folder, never into a
    // folder that other users can write to (nor, with a pattern alone, into the root folder).
    if (base.isEmpty())
        base = PrivateTempDirectory::path(&problem);

    QString name;
    if (!base.isEmpty()) {
        QString nameTemplate = base;
        if (!pattern.isEmpty())
            nameTemplate += QLatin1Char('/') + pattern;
        else if (folder.isEmpty())
            nameTemplate += QLatin1Char('/') + QCoreApplication::applicationName();
        QTemporaryFile file(nameTemplate);
        if (file.open())
            name = file.fileName();
        else
            problem = QStringLiteral("%1: %2").arg(QFileInfo(nameTemplate).absolutePath(), file.errorString());
        // The file goes with the object: the caller gets a free, unique name.
    }
    if (name.isEmpty()) {
        qWarning("TempFileManager::createTempFileName: can not create temp file!");
        if (!problem.isEmpty())
            qWarning("%s", qPrintable(problem));
        if (reason)
            *reason = problem;
        return QString();
    }
    UserDefault::saveRequestedTempFile(name);
    return name;
}

void TempFileManager::deleteLastUsedTempFiles()
{
    for (const QString& path : UserDefault::lastUsedTempFiles()) {
        if (QFile::exists(path))
            QFile::remove(path);
    }
    UserDefault::deleteLastUsedTempFiles();
}
