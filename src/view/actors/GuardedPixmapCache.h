#pragma once

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QRecursiveMutex>
#include <QtGlobal>

// Rendered sheet looks shared by every render thread. A thread that misses a key renders it and
// must insert the result; threads that miss the same key meanwhile wait for that result instead
// of rendering it again.
class GuardedPixmapCache
{
public:
    static constexpr int kMaxCost = 100;

    GuardedPixmapCache();
    ~GuardedPixmapCache();

    GuardedPixmapCache(const GuardedPixmapCache&) = delete;
    GuardedPixmapCache& operator=(const GuardedPixmapCache&) = delete;

    // True with out set when the key is stored. False hands the key to the caller, who must
    // insert a pixmap for it (a null one included) so that waiting threads wake up.
    bool find(quint32 key, QPixmap& out);
    void insert(quint32 key, const QPixmap& pixmap, int cost);

    bool contains(quint32 key) const;
    int count() const;
    // Keys being rendered or waited for.
    int inFlightCount() const;

private:
    struct InFlight {
        QRecursiveMutex mutex;
        int waiters = 0;
        // The thread holding mutex and how often; read and written under the cache mutex.
        Qt::HANDLE owner = nullptr;
        int depth = 0;
    };

    // Called with mMutex held.
    void release(quint32 key);

    mutable QRecursiveMutex mMutex;
    QCache<quint32, QPixmap> mStore;
    QHash<quint32, InFlight*> mInFlight;
};
