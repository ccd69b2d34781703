#include "platform/UnarchiverDmgCocoa.h"

#include "app/Utilities.h"
#include "platform/FileOperations.h"
#include "platform/PlatformAnswers.h"
#include "platform/UnarchiverDmg.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QUuid>

UnarchiverDmgCocoa::UnarchiverDmgCocoa(UnarchiverDmg *owner)
    : unarchiver(owner)
{
}

UnarchiverDmgCocoa::Job UnarchiverDmgCocoa::prepareJob() const
{
    return Job{unarchiver->archivePath(), PlatformAnswers::readDiskImageTool(), PlatformAnswers::readMountRoot()};
}

void UnarchiverDmgCocoa::_extractDMG(const Job &job)
{
    qDebug() << "Extracting" << job.archivePath << "as a DMG";
    if (job.mountRoot.isEmpty() || !ensurePrivateDir(job.mountRoot)) {
        qInfo() << "no private folder to unpack the image in:" << job.mountRoot;
        report(false);
        return;
    }
    QString mountPoint;
    do {
        mountPoint = job.mountRoot + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    } while (FileOperations::exists(mountPoint));
    if (!QDir().mkdir(mountPoint)) {
        qInfo() << "can not create the folder to unpack the image in:" << mountPoint;
        report(false);
        return;
    }

    const QStringList arguments{QStringLiteral("-xf"), job.archivePath, QStringLiteral("-C"), mountPoint};
    qDebug() << job.tool << arguments;
    QProcess tool;
    tool.setWorkingDirectory(QStringLiteral("/"));
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(job.tool, arguments);
    tool.closeWriteChannel();
    tool.waitForFinished(-1);
    const QByteArray output = tool.readAll();
    const int status = tool.exitStatus() == QProcess::NormalExit && tool.error() != QProcess::FailedToStart
                           ? tool.exitCode()
                           : -1;
    if (status != 0) {
        qInfo().noquote() << QStringLiteral("hdiutil failed with code: %1 data: <<%2>>")
                                 .arg(status)
                                 .arg(QString::fromUtf8(output));
        removeDirRecursive(mountPoint);
        report(false);
        return;
    }

    QDir volume(mountPoint);
    if (!volume.isReadable()) {
        qInfo() << "error code" << EACCES;
        qInfo().noquote() << QStringLiteral("Couldn't enumerate contents of archive mounted at %1: %2").arg(mountPoint).arg(EACCES);
        removeDirRecursive(mountPoint);
        report(false);
        return;
    }
    const QStringList names = volume.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Unsorted);
    const QString targetFolder = QFileInfo(job.archivePath).absolutePath();
    for (const QString &name : names) {
        const QString source = mountPoint + QLatin1Char('/') + name;
        const QString destination = targetFolder + QLatin1Char('/') + name;
        if (!FileOperations::isReadable(source)) {
            qInfo().noquote() << QStringLiteral("file is not readable:%1 ").arg(source);
            continue;
        }
        qDebug().noquote() << QStringLiteral("copyItemAtPath:%1 toPath:%2").arg(source, destination);
        QString error;
        // The unpacked folder is ours and goes next, so its items are moved rather than copied
        // (a copy only across file systems); links stay links either way.
        if (!FileOperations::move(source, destination, &error)) {
            qInfo().noquote() << QStringLiteral("copyItemAtPath Error:%1 ").arg(error);
            removeDirRecursive(mountPoint);
            report(false);
            return;
        }
    }
    removeDirRecursive(mountPoint);
    report(true);
}

void UnarchiverDmgCocoa::report(bool success)
{
    // The owner lives until it has emitted finished; the call is dropped if it is gone.
    QMetaObject::invokeMethod(
        unarchiver, [this, success] { success ? _notifyDelegateOfSuccess() : _notifyDelegateOfFailure(); },
        Qt::QueuedConnection);
}

void UnarchiverDmgCocoa::_notifyDelegateOfSuccess()
{
    unarchiver->emitFinished(false);
}

void UnarchiverDmgCocoa::_notifyDelegateOfFailure()
{
    unarchiver->emitFinished(true);
}
