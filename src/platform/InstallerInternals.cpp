#include "platform/InstallerInternals.h"

#include "app/Utilities.h"
#include "platform/FileOperations.h"
#include "platform/PropertyListReader.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <fcntl.h>

namespace {

QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool setTimesToNow(const QString &path)
{
    // A folder cannot be opened as a file, so its times are set by path.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, AT_SYMLINK_NOFOLLOW) == 0;
}

QByteArray readTags(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const ssize_t size = ::lgetxattr(native.constData(), InstallerInternals::kTagsAttribute, nullptr, 0);
    if (size <= 0)
        return QByteArray();
    QByteArray value(int(size), Qt::Uninitialized);
    const ssize_t read = ::lgetxattr(native.constData(), InstallerInternals::kTagsAttribute, value.data(), size_t(size));
    return read == size ? value : QByteArray();
}

void removeFolder(const QString &path)
{
    if (!path.isEmpty())
        removeDirRecursive(path);
}

} // namespace

InstallerInternals::Host InstallerInternals::hostForBundle(const QString &bundlePath)
{
    Host host;
    host.bundlePath = bundlePath;
    const QString infoPath = bundlePath + QStringLiteral("/Contents/Info.plist");
    if (QFileInfo::exists(infoPath))
        host.bundleVersion = PropertyListReader::readFile(infoPath).toMap().value(QStringLiteral("CFBundleVersion")).toString();
    return host;
}

QString InstallerInternals::bundleVersionAppropriateForFilenameFromHost(const Host &host) const
{
    const QString version = host.bundleVersion;
    const auto kept = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('(')
               || c == QLatin1Char(')');
    };
    qsizetype begin = 0;
    qsizetype end = version.size();
    while (begin < end && !kept(version.at(begin)))
        ++begin;
    while (end > begin && !kept(version.at(end - 1)))
        --end;
    return version.mid(begin, end - begin);
}

bool InstallerInternals::performInstallationToURL(const QString &installationPath, const QString &newPath,
                                                  const Host &host, const QString &fileOperationToolPath,
                                                  const ProgressFunction &progress, QString *error) const
{
    Q_UNUSED(fileOperationToolPath);
    const auto report = [&progress](double fraction) {
        if (progress)
            progress(fraction);
    };
    const auto failWith = [error](const QString &text) {
        qCritical().noquote() << text;
        if (error && error->isEmpty())
            *error = text;
        return false;
    };
    const auto domainError = [error](const QString &text) {
        if (error)
            *error = QStringLiteral("%1 %2: %3").arg(kErrorDomain).arg(kInstallationErrorCode).arg(text);
    };

    if (installationPath.isEmpty() || newPath.isEmpty()) {
        qCritical().noquote() << QStringLiteral("Failed to perform installation because either installation URL (%1) or new URL (%2) is nil")
                                     .arg(installationPath, newPath);
        domainError(QStringLiteral("Failed to perform installation because the paths to install at and from are not valid"));
        return false;
    }
    report(0.1);

    const QFileInfo installation(installationPath);
    QString why;
    const QString newTemp = FileOperations::makeFolder(
        parentOf(installationPath), installation.completeBaseName() + QStringLiteral(" (Incomplete Update)"), &why);
    if (newTemp.isEmpty())
        return failWith(QStringLiteral("Failed to make new temp directory: %1").arg(why));
    report(0.2);

    const QString movedNew = newTemp + QLatin1Char('/') + QFileInfo(newPath).fileName();
    if (!FileOperations::move(newPath, movedNew, &why)) {
        removeFolder(newTemp);
        return failWith(QStringLiteral("Failed to move the new app from %1 to its temp directory at %2").arg(newPath, newTemp));
    }
    // No download quarantine exists here.
    report(0.3);
    report(0.4);

    const QString oldBundle = host.bundlePath.isEmpty() ? QString() : QFileInfo(host.bundlePath).absoluteFilePath();
    if (oldBundle.isEmpty()) {
        qCritical().noquote() << QStringLiteral("Failed to construct URL from bundle path: %1").arg(host.bundlePath);
        removeFolder(newTemp);
        domainError(QStringLiteral("Failed to perform installation because a path could not be constructed for the old installation"));
        return false;
    }

    struct stat oldInfo;
    if (::lstat(QFile::encodeName(oldBundle).constData(), &oldInfo) != 0
        || !FileOperations::changeOwnerTree(movedNew, oldInfo.st_uid, oldInfo.st_gid, &why)) {
        removeFolder(newTemp);
        return failWith(QStringLiteral("Failed to change owner and group of new app at %1 to match old app at %2").arg(movedNew, oldBundle));
    }
    report(0.5);
    if (!setTimesToNow(movedNew))
        qCritical().noquote() << QStringLiteral("Failed to update modification and access time of new app at %1").arg(movedNew);
    report(0.6);

    // Where the file system can swap the two trees in one step, the path never lacks a program,
    // even when the process is cut off here.
    if (QFileInfo(installationPath).absoluteFilePath() == oldBundle) {
        bool unsupported = false;
        if (FileOperations::exchange(movedNew, installationPath, &unsupported, &why)) {
            report(0.8);
            const QByteArray tags = readTags(movedNew);
            if (!tags.isEmpty())
                ::lsetxattr(QFile::encodeName(installationPath).constData(), kTagsAttribute, tags.constData(),
                            size_t(tags.size()), 0);
            report(0.9);
            removeFolder(newTemp);
            report(1.0);
            return true;
        }
        if (!unsupported) {
            removeFolder(newTemp);
            return failWith(QStringLiteral("Failed to exchange the new app at %1 with the old app at %2: %3")
                                .arg(movedNew, installationPath, why));
        }
        qInfo().noquote() << "the file system cannot exchange the trees; moving them one after the other";
    }

    const QFileInfo oldInfoName(oldBundle);
    const QString version = bundleVersionAppropriateForFilenameFromHost(host);
    const QString oldName = oldInfoName.completeBaseName()
                            + QStringLiteral(" (%1)").arg(version.isEmpty() ? QStringLiteral("old") : version);
    const QString oldTemp = FileOperations::makeFolder(parentOf(oldBundle), oldName, &why);
    if (oldTemp.isEmpty()) {
        removeFolder(newTemp);
        return failWith(QStringLiteral("Failed to create temporary directory for old app at %1").arg(oldBundle));
    }
    report(0.7);

    const QString suffix = oldInfoName.suffix();
    const QString movedOld = oldTemp + QLatin1Char('/') + oldName + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    if (!FileOperations::move(oldBundle, movedOld, &why)) {
        removeFolder(newTemp);
        removeFolder(oldTemp);
        return failWith(QStringLiteral("Failed to move the old app at %1 to a temporary location at %2").arg(oldBundle, movedOld));
    }
    report(0.8);

    if (!FileOperations::move(movedNew, installationPath, &why)) {
        const QString text = QStringLiteral("Failed to move new app at %1 to final destination %2").arg(movedNew, installationPath);
        removeFolder(newTemp);
        QString back;
        if (FileOperations::move(movedOld, oldBundle, &back))
            removeFolder(oldTemp);
        else
            qCritical().noquote() << "the old installation stays at" << movedOld << ":" << back;
        return failWith(text);
    }
    report(0.9);

    const QByteArray tags = readTags(movedOld);
    if (!tags.isEmpty())
        ::lsetxattr(QFile::encodeName(installationPath).constData(), kTagsAttribute, tags.constData(), size_t(tags.size()), 0);

    removeFolder(oldTemp);
    removeFolder(newTemp);
    report(1.0);
    return true;
}
