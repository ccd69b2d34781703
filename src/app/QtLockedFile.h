#pragma once

#include <QFile>

// A file with an advisory record lock on its whole length. The lock belongs to the process, so it
// disappears when the process ends, however it ends.
class QtLockedFile : public QFile
{
public:
    enum LockMode { NoLock = 0, ReadLock = 1, WriteLock = 2 };

    QtLockedFile();
    explicit QtLockedFile(const QString &name);
    ~QtLockedFile() override;

    bool lock(LockMode mode, bool block = true);
    bool unlock();
    bool isLocked() const;
    LockMode lockMode() const;

private:
    LockMode mLockMode = NoLock;
};
