#include "app/QtLockedFile.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Sets (or with F_UNLCK releases) a lock on the whole file; errno tells why it failed.
bool setRecordLock(int fd, short type, bool block)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    fl.l_type = type;
    return ::fcntl(fd, block ? F_SETLKW : F_SETLK, &fl) != -1;
}

} // namespace

QtLockedFile::QtLockedFile() = default;

QtLockedFile::QtLockedFile(const QString &name)
    : QFile(name)
{
}

QtLockedFile::~QtLockedFile()
{
    if (isOpen())
        unlock();
}

bool QtLockedFile::isLocked() const
{
    return mLockMode != NoLock;
}

QtLockedFile::LockMode QtLockedFile::lockMode() const
{
    return mLockMode;
}

bool QtLockedFile::lock(LockMode mode, bool block)
{
    if (!isOpen()) {
        qWarning("QtLockedFile::lock(): file is not opened");
        return false;
    }
    if (mode == NoLock)
        return unlock();
    if (mode == mLockMode)
        return true;
    if (mLockMode != NoLock)
        unlock();

    if (!setRecordLock(handle(), (mode == ReadLock) ? F_RDLCK : F_WRLCK, block)) {
        if (errno != EINTR && errno != EAGAIN)
            qWarning("QtLockedFile::lock(): fcntl: %s", std::strerror(errno));
        return false;
    }
    mLockMode = mode;
    return true;
}

bool QtLockedFile::unlock()
{
    if (!isOpen()) {
        qWarning("QtLockedFile::unlock(): file is not opened");
        return false;
    }
    if (!isLocked())
        return true;

    if (!setRecordLock(handle(), F_UNLCK, true)) {
        qWarning("QtLockedFile::unlock(): fcntl: %s", std::strerror(errno));
        return false;
    }
    mLockMode = NoLock;
    return true;
}
