#include "view/actors/GuardedPixmapCache.h"

#include <QMutexLocker>
#include <QThread>

GuardedPixmapCache::GuardedPixmapCache()
    : mStore(kMaxCost)
{
}

GuardedPixmapCache::~GuardedPixmapCache()
{
    QMutexLocker locker(&mMutex);
    qDeleteAll(mInFlight);
    mInFlight.clear();
}

bool GuardedPixmapCache::find(quint32 key, QPixmap& out)
{
    mMutex.lock();
    if (const QPixmap* stored = mStore.object(key)) {
        out = *stored;
        mMutex.unlock();
        return true;
    }
    const auto found = mInFlight.constFind(key);
    if (found != mInFlight.constEnd()) {
        InFlight* entry = *found;
        ++entry->waiters;
        // Never wait for a key while holding the cache: its renderer needs it to insert.
        mMutex.unlock();
        entry->mutex.lock();
        mMutex.lock();
        entry->owner = QThread::currentThreadId();
        ++entry->depth;
        if (const QPixmap* stored = mStore.object(key)) {
            out = *stored;
            release(key);
            mMutex.unlock();
            return true;
        }
        // Evicted already, or a nested paint of this key on this thread: render it again.
        mMutex.unlock();
        return false;
    }
    auto* entry = new InFlight;
    entry->waiters = 1;
    entry->mutex.lock();
    entry->owner = QThread::currentThreadId();
    entry->depth = 1;
    mInFlight.insert(key, entry);
    mMutex.unlock();
    return false;
}

void GuardedPixmapCache::insert(quint32 key, const QPixmap& pixmap, int cost)
{
    auto* copy = new QPixmap(pixmap);
    QMutexLocker locker(&mMutex);
    mStore.insert(key, copy, qBound(0, cost, kMaxCost));
    release(key);
}

void GuardedPixmapCache::release(quint32 key)
{
    const auto found = mInFlight.find(key);
    if (found == mInFlight.end())
        return;
    InFlight* entry = *found;
    // Only the thread that took the key gives it back; an unlock from another would be undefined.
    if (entry->owner != QThread::currentThreadId())
        return;
    --entry->waiters;
    if (--entry->depth == 0)
        entry->owner = nullptr;
    entry->mutex.unlock();
    if (entry->waiters <= 0) {
        mInFlight.erase(found);
        delete entry;
    }
}

bool GuardedPixmapCache::contains(quint32 key) const
{
    QMutexLocker locker(&mMutex);
    return mStore.contains(key);
}

int GuardedPixmapCache::count() const
{
    QMutexLocker locker(&mMutex);
    return int(mStore.size());
}

int GuardedPixmapCache::inFlightCount() const
{
    QMutexLocker locker(&mMutex);
    return int(mInFlight.size());
}
