#include "sources/LinkCache.h"

#include <QMutexLocker>

LinkCache* LinkCache::instance()
{
    static LinkCache cache;
    return &cache;
}

void LinkCache::appendAlbumAndLinks(const AlbumKey& key, const QList<LinkInformation>& links)
{
    QMutexLocker locker(&mMutex);
    mAlbums[key] += links;
}

bool LinkCache::hasAlbum(const AlbumKey& key) const
{
    QMutexLocker locker(&mMutex);
    return mAlbums.contains(key);
}

void LinkCache::removeAlbumFromCache(const AlbumKey& key)
{
    QMutexLocker locker(&mMutex);
    mAlbums.remove(key);
}
