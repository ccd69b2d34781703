#include "platform/FileOperations.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path nativePath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool isInside(const QString &path, const QString &root)
{
    const QString cleanRoot = QDir::cleanPath(root);
    const QString clean = QDir::cleanPath(path);
    return clean == cleanRoot || clean.startsWith(cleanRoot + QLatin1Char('/'));
}

bool copyEntry(const fs::path &source, const fs::path &destination, const QString &root, QString *error)
{
    const QString sourceText = QFile::decodeName(source.c_str());
    if (!isInside(sourceText, root))
        return fail(error, QStringLiteral("%1 lies outside %2").arg(sourceText, root));
    std::error_code code;
    const fs::file_status status = fs::symlink_status(source, code);
    if (code)
        return fail(error, QString::fromStdString(code.message()));
    if (fs::exists(fs::symlink_status(destination, code)))
        return fail(error, QStringLiteral("%1 exists").arg(QFile::decodeName(destination.c_str())));
    if (fs::is_symlink(status)) {
        fs::copy_symlink(source, destination, code);
    } else if (fs::is_directory(status)) {
        fs::create_directory(destination, source, code);
        if (!code) {
            for (const fs::directory_entry &entry : fs::directory_iterator(source, code)) {
                if (!copyEntry(entry.path(), destination / entry.path().filename(), root, error))
                    return false;
            }
        }
    } else if (fs::is_regular_file(status)) {
        fs::copy_file(source, destination, fs::copy_options::none, code);
    } else {
        return fail(error, QStringLiteral("%1 is not a file, folder or link").arg(sourceText));
    }
    if (code)
        return fail(error, QStringLiteral("%1: %2").arg(sourceText, QString::fromStdString(code.message())));
    return true;
}

} // namespace

namespace FileOperations {

bool exists(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isReadable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), R_OK) == 0;
}

bool copyTree(const QString &source, const QString &destination, const QString &root, QString *error)
{
    return copyEntry(nativePath(source), nativePath(destination), root, error);
}

bool move(const QString &source, const QString &destination, QString *error)
{
    if (exists(destination))
        return fail(error, QStringLiteral("%1 exists").arg(destination));
    std::error_code code;
    fs::rename(nativePath(source), nativePath(destination), code);
    if (!code)
        return true;
    if (code != std::errc::cross_device_link)
        return fail(error, QString::fromStdString(code.message()));
    if (!copyTree(source, destination, source, error)) {
        fs::remove_all(nativePath(destination), code);
        return false;
    }
    fs::remove_all(nativePath(source), code);
    return true;
}

bool exchange(const QString &first, const QString &second, bool *unsupported, QString *error)
{
    if (unsupported)
        *unsupported = false;
    if (::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                    RENAME_EXCHANGE)
        == 0)
        return true;
    const int code = errno;
    if (unsupported)
        *unsupported = code == EINVAL || code == ENOSYS || code == EOPNOTSUPP;
    return fail(error, QString::fromLocal8Bit(std::strerror(code)));
}

QString makeFolder(const QString &parent, const QString &preferredName, QString *error)
{
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? preferredName : QStringLiteral("%1 %2").arg(preferredName).arg(number);
        const QString path = parent + QLatin1Char('/') + name;
        if (exists(path))
            continue;
        if (::mkdir(QFile::encodeName(path).constData(), 0755) == 0)
            return path;
        if (errno != EEXIST) {
            fail(error, QString::fromLocal8Bit(std::strerror(errno)));
            return QString();
        }
    }
    fail(error, QStringLiteral("no free name for %1").arg(preferredName));
    return QString();
}

bool changeOwnerTree(const QString &path, uint owner, uint group, QString *error)
{
    const auto change = [&](const fs::path &entry) {
        struct stat info;
        if (::lstat(entry.c_str(), &info) != 0)
            return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
        if (info.st_uid == owner && info.st_gid == group)
            return true;
        if (::lchown(entry.c_str(), owner, group) != 0)
            return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
        return true;
    };
    const fs::path top = nativePath(path);
    if (!change(top))
        return false;
    std::error_code code;
    if (!fs::is_directory(fs::symlink_status(top, code)))
        return true;
    for (auto it = fs::recursive_directory_iterator(top, code); !code && it != fs::recursive_directory_iterator();
         it.increment(code)) {
        if (!change(it->path()))
            return false;
    }
    if (code)
        return fail(error, QString::fromStdString(code.message()));
    return true;
}

} // namespace FileOperations
