#pragma once

#include <QRecursiveMutex>

// The production lock of one cache key: held by the thread that fills the key, waited for by
// the others. useCount (changed only under the cache's map lock) counts the holder and waiters.
struct KeyLock {
    QRecursiveMutex mutex;
    int useCount = 0;
};
