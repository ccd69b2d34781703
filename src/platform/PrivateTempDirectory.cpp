#include "platform/PrivateTempDirectory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString failure(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return QString();
}

} // namespace

QString PrivateTempDirectory::path(QString* error)
{
    // A fixed name: the single-instance lock is taken before the application name is set, and a
    // renamed binary must still meet the running instance here.
    // A temporary folder that does not exist reads as empty: the private folder would land in "/".
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return failure(error, QStringLiteral("the temporary folder does not exist"));
    const QString folder = temp + QStringLiteral("/Tessaravond-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return failure(error, QStringLiteral("cannot create %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    return checkedFolder(folder, true, error);
}

QString PrivateTempDirectory::runtimePath(QString* error)
{
    const QString folder = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return failure(error, QStringLiteral("no runtime folder is set"));
    // The desktop's folder for this user: used as it is, never changed.
    return checkedFolder(folder, false, error);
}

QString PrivateTempDirectory::checkedFolder(const QString& folder, bool fixMode, QString* error)
{
    const QByteArray native = QFile::encodeName(folder);
    // Opened without following links, so the checks and the mode fix apply to the folder itself.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failure(error, QStringLiteral("%1 is not a folder of its own: %2")
                                  .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info;
    QString problem;
    if (::fstat(fd, &info) != 0)
        problem = QStringLiteral("cannot inspect %1").arg(folder);
    else if (!S_ISDIR(info.st_mode))
        problem = QStringLiteral("%1 is not a folder").arg(folder);
    else if (info.st_uid != ::getuid())
        problem = QStringLiteral("%1 belongs to another user").arg(folder);
    else if ((info.st_mode & 07777) != 0700 && (!fixMode || ::fchmod(fd, 0700) != 0))
        problem = QStringLiteral("%1 is open to other users").arg(folder);
    ::close(fd);
    if (!problem.isEmpty())
        return failure(error, problem);
    return folder;
}
