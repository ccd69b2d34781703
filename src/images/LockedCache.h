#pragma once

#include "images/KeyLock.h"

#include <QCache>
#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>

// A least-recently-used cache whose values are produced once: the first thread that misses a key
// fills it while the others asking for that key wait and then take the cached value. Threads
// asking for other keys are not held up.
//
// Lock order: a key's KeyLock before the map lock; nobody waits for a KeyLock while holding the
// map lock, and the map lock is never held across the slow filling work.
template <class Key, class T>
class LockedCache
{
public:
    explicit LockedCache(qsizetype maxCost)
        : mCache(maxCost)
    {
    }

    ~LockedCache()
    {
        QMutexLocker locker(&mMapLock);
        mCache.clear();
        qDeleteAll(mKeyLocks);
        mKeyLocks.clear();
    }

    LockedCache(const LockedCache&) = delete;
    LockedCache& operator=(const LockedCache&) = delete;

    // True with the value on a hit. False when the caller must fill the key: it then holds the
    // key's lock and must end with insertAndRelease, or releaseKey under the map lock.
    bool lookupOrLock(const Key& key, T* value)
    {
        mMapLock.lock();
        if (const T* cached = mCache.object(key)) {
            *value = *cached;
            mMapLock.unlock();
            return true;
        }
        KeyLock* keyLock = mKeyLocks.value(key);
        if (!keyLock) {
            keyLock = new KeyLock;
            mKeyLocks.insert(key, keyLock);
            keyLock->useCount = 1;
            keyLock->mutex.lock();
            mMapLock.unlock();
            return false;
        }
        ++keyLock->useCount;
        mMapLock.unlock();
        keyLock->mutex.lock();
        mMapLock.lock();
        if (const T* cached = mCache.object(key)) {
            releaseKey(key);
            *value = *cached;
            mMapLock.unlock();
            return true;
        }
        // The filler gave up, or the entry was evicted meanwhile: this thread fills next.
        mMapLock.unlock();
        return false;
    }

    void insertAndRelease(const Key& key, const T& value, qsizetype cost)
    {
        T* copy = new T(value);
        QMutexLocker locker(&mMapLock);
        // Capped so that the entry always fits, evicting older ones if need be.
        mCache.insert(key, copy, qMin(qMax<qsizetype>(cost, 0), mCache.maxCost()));
        releaseKey(key);
    }

    // Gives up one hold on the key. The caller holds the map lock.
    void releaseKey(const Key& key)
    {
        KeyLock* keyLock = mKeyLocks.value(key);
        if (!keyLock)
            return;
        --keyLock->useCount;
        keyLock->mutex.unlock();
        if (keyLock->useCount == 0) {
            mKeyLocks.remove(key);
            delete keyLock;
        }
    }

    // Gives up the hold of a filler that produced nothing.
    void releaseKeyLocked(const Key& key)
    {
        QMutexLocker locker(&mMapLock);
        releaseKey(key);
    }

    bool remove(const Key& key)
    {
        QMutexLocker locker(&mMapLock);
        return mCache.remove(key);
    }

    // Empties the cache; keys being filled keep their locks.
    void clear()
    {
        QMutexLocker locker(&mMapLock);
        mCache.clear();
    }

    QRecursiveMutex& mapLock() { return mMapLock; }

    bool contains(const Key& key) const
    {
        QMutexLocker locker(&mMapLock);
        return mCache.contains(key);
    }

    qsizetype count() const
    {
        QMutexLocker locker(&mMapLock);
        return mCache.count();
    }

    qsizetype totalCost() const
    {
        QMutexLocker locker(&mMapLock);
        return mCache.totalCost();
    }

    qsizetype maxCost() const
    {
        QMutexLocker locker(&mMapLock);
        return mCache.maxCost();
    }

    qsizetype pendingKeyCount() const
    {
        QMutexLocker locker(&mMapLock);
        return mKeyLocks.size();
    }

    // Ends a fill exactly once on every path: a filler that leaves its scope without storing a
    // value releases the key.
    class Fill
    {
    public:
        Fill(LockedCache& cache, const Key& key)
            : mCache(cache)
            , mKey(key)
        {
        }
        ~Fill()
        {
            if (!mDone)
                mCache.releaseKeyLocked(mKey);
        }
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

        void insert(const T& value, qsizetype cost)
        {
            mCache.insertAndRelease(mKey, value, cost);
            mDone = true;
        }

    private:
        LockedCache& mCache;
        Key mKey;
        bool mDone = false;
    };

private:
    mutable QRecursiveMutex mMapLock;
    QCache<Key, T> mCache;
    QHash<Key, KeyLock*> mKeyLocks;
};
