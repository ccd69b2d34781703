#pragma once

#include <QHash>
#include <QRecursiveMutex>

#include "sources/AlbumKey.h"

// The process-wide store of the albums and photo links the photo browser shows. Lock order:
// an album's (or its group's) mutex first, then the cache mutex.
class LinkCache
{
public:
    static LinkCache* instance();

    LinkCache(const LinkCache&) = delete;
    LinkCache& operator=(const LinkCache&) = delete;

    // The mutex that serialises the work on one album: photo-library and iPhoto albums share
    // one, Aperture albums another; other albums have their own, made when create is set.
    QRecursiveMutex* mutex(const AlbumKey& key, bool create);
    // Drops what is cached of the album.
    void removeAlbumFromCache(const AlbumKey& key);

private:
    LinkCache();
    ~LinkCache();

    QRecursiveMutex mCacheMutex;
    QHash<AlbumKey, QRecursiveMutex*> mAlbumMutexes;
    QRecursiveMutex mLibraryGroupMutex;
    QRecursiveMutex mApertureGroupMutex;
};
