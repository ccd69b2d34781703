#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QHash>
#include <QList>
#include <QMutex>

// The photo links of the albums the photo sources loaded, shared by every document; any thread.
class LinkCache
{
public:
    static LinkCache* instance();

    void appendAlbumAndLinks(const AlbumKey& key, const QList<LinkInformation>& links);
    bool hasAlbum(const AlbumKey& key) const;
    // Drops the album's links, so that its next look-up loads them again.
    void removeAlbumFromCache(const AlbumKey& key);

private:
    mutable QMutex mMutex;
    QHash<AlbumKey, QList<LinkInformation>> mAlbums;
};
