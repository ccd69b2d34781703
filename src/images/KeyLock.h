#pragma once

#include <QRecursiveMutex>

// The production lock of one key of a LockedCache: held by the thread that fills the key; the
// use count is the number of threads that hold it or wait for it.
struct KeyLock {
    QRecursiveMutex mutex;
    int useCount = 0;
};
