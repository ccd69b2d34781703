#pragma once

#include <QCache>
#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include "images/KeyLock.h"

// A least-recently-used cache whose values are made once: the first thread that misses a key
// fills it while every other thread asking for that key waits and then takes the cached value.
// Lock order: a key's KeyLock before the map lock; nobody waits for a KeyLock holding the map lock.
template <typename Key, typename Value>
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

    LockedCache(const LockedCache &) = delete;
    LockedCache &operator=(const LockedCache &) = delete;

    // True with the value on a hit. False when the caller must fill the key: it then holds the
    // key's lock and ends with insertAndRelease or releaseKey (see Reservation).
    bool lookupOrLock(const Key &key, Value &value)
    {
        QMutexLocker locker(&mMapLock);
        if (const Value *cached = mCache.object(key)) {
            value = *cached;
            return true;
        }
        KeyLock *keyLock = mKeyLocks.value(key);
        if (!keyLock) {
            keyLock = new KeyLock;
            keyLock->useCount = 1;
            keyLock->mutex.lock();
            mKeyLocks.insert(key, keyLock);
            return false;
        }
        // When the filler gave up (or the entry went again), this thread fills the key now.
        return waitForFiller(locker, keyLock, key, value);
    }

    void insertAndRelease(const Key &key, const Value &value, qsizetype cost)
    {
        QMutexLocker locker(&mMapLock);
        insert(key, value, cost);
        releaseKey(key);
    }

    // Stores a value without touching any reservation (for values known from elsewhere).
    void insert(const Key &key, const Value &value, qsizetype cost)
    {
        Value *copy = new Value(value);
        QMutexLocker locker(&mMapLock);
        // Capped, so the entry always fits; older entries make room.
        mCache.insert(key, copy, qBound<qsizetype>(0, cost, mCache.maxCost()));
    }

    // Gives up one hold on the key; nothing when the key is not being filled.
    void releaseKey(const Key &key)
    {
        QMutexLocker locker(&mMapLock);
        const auto found = mKeyLocks.find(key);
        if (found == mKeyLocks.end())
            return;
        KeyLock *keyLock = found.value();
        --keyLock->useCount;
        keyLock->mutex.unlock();
        if (keyLock->useCount == 0) {
            mKeyLocks.erase(found);
            delete keyLock;
        }
    }

    bool remove(const Key &key)
    {
        QMutexLocker locker(&mMapLock);
        return mCache.remove(key);
    }

    // A lookup that waits while another thread fills the key, but reserves nothing: false when
    // the key is neither cached nor being filled, or its filler gave up.
    bool lookupOrWait(const Key &key, Value &value)
    {
        QMutexLocker locker(&mMapLock);
        if (const Value *cached = mCache.object(key)) {
            value = *cached;
            return true;
        }
        KeyLock *keyLock = mKeyLocks.value(key);
        if (!keyLock)
            return false;
        if (waitForFiller(locker, keyLock, key, value))
            return true;
        releaseKey(key);
        return false;
    }

    // A plain lookup that reserves nothing.
    bool lookup(const Key &key, Value &value)
    {
        QMutexLocker locker(&mMapLock);
        if (const Value *cached = mCache.object(key)) {
            value = *cached;
            return true;
        }
        return false;
    }

    void clear()
    {
        QMutexLocker locker(&mMapLock);
        mCache.clear();
    }

    qsizetype count()
    {
        QMutexLocker locker(&mMapLock);
        return mCache.count();
    }

    qsizetype totalCost()
    {
        QMutexLocker locker(&mMapLock);
        return mCache.totalCost();
    }

    qsizetype maxCost()
    {
        QMutexLocker locker(&mMapLock);
        return mCache.maxCost();
    }

    // Keys being filled or waited for.
    qsizetype keyLockCount()
    {
        QMutexLocker locker(&mMapLock);
        return mKeyLocks.size();
    }

    // Ends a fill exactly once, whichever way the filling code leaves: insert() stores the value,
    // anything else (an early return, a failure) releases the key for the next waiter.
    class Reservation
    {
    public:
        Reservation(LockedCache &cache, const Key &key)
            : mCache(&cache)
            , mKey(key)
        {
        }
        ~Reservation() { release(); }
        Reservation(const Reservation &) = delete;
        Reservation &operator=(const Reservation &) = delete;

        void insert(const Value &value, qsizetype cost)
        {
            if (mCache)
                mCache->insertAndRelease(mKey, value, cost);
            mCache = nullptr;
        }

        void release()
        {
            if (mCache)
                mCache->releaseKey(mKey);
            mCache = nullptr;
        }

    private:
        LockedCache *mCache;
        Key mKey;
    };

private:
    // Waits for the thread filling the key; true with the value once it is cached, else false with
    // the key's lock held by this thread.
    bool waitForFiller(QMutexLocker<QRecursiveMutex> &locker, KeyLock *keyLock, const Key &key, Value &value)
    {
        ++keyLock->useCount;
        locker.unlock();
        keyLock->mutex.lock();
        locker.relock();
        if (const Value *cached = mCache.object(key)) {
            value = *cached;
            releaseKey(key);
            return true;
        }
        return false;
    }

    QRecursiveMutex mMapLock;
    QCache<Key, Value> mCache;
    QHash<Key, KeyLock *> mKeyLocks;
};
