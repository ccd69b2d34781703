#include "sources/AlbumLinksList.h"

bool AlbumLinksList::apendAlbumAndLinks(const AlbumKey& key, const QList<LinkInformation>& links,
                                        const QString& nextPageToken)
{
    if (links.isEmpty() && !key.isApplePhotos() && !key.isLazyLoadSource())
        return false;
    AlbumKey stored = key;
    stored.nextPageToken = nextPageToken;
    if (!links.isEmpty() && !key.isApplePhotos()) {
        stored.coverLink = links.first().thumbUrl;
        if (!key.isLazyLoadSource())
            stored.lastKnownSize = int(links.size());
    }
    mEntries.append(qMakePair(stored, links));
    return !links.isEmpty();
}

QList<AlbumKey> AlbumLinksList::getAlbums() const
{
    QList<AlbumKey> keys;
    for (const auto& entry : mEntries)
        keys.append(entry.first);
    return keys;
}
