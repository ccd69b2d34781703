#include "sources/LinkCache.h"

#include <QMutexLocker>

LinkCache::LinkCache() = default;

LinkCache::~LinkCache()
{
    qDeleteAll(mAlbumMutexes);
}

LinkCache* LinkCache::instance()
{
    static LinkCache* cache = new LinkCache;
    return cache;
}

QRecursiveMutex* LinkCache::mutex(const AlbumKey& key, bool create)
{
    switch (key.type) {
    case AlbumDataTypes::IPhotoEvent:
    case AlbumDataTypes::IPhotoAlbum:
    case AlbumDataTypes::ApplePhotosOld:
    case AlbumDataTypes::ApplePhotos:
        return &mLibraryGroupMutex;
    case AlbumDataTypes::Aperture:
        return &mApertureGroupMutex;
    default:
        break;
    }
    QMutexLocker locker(&mCacheMutex);
    QRecursiveMutex* found = mAlbumMutexes.value(key);
    if (!found && create) {
        found = new QRecursiveMutex;
        mAlbumMutexes.insert(key, found);
    }
    return found;
}

void LinkCache::removeAlbumFromCache(const AlbumKey& key)
{
    QMutexLocker albumLocker(mutex(key, true));
    QMutexLocker locker(&mCacheMutex);
    // The album lists arrive with the photo browser; until then no album has anything cached.
}
