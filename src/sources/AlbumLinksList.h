#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QList>
#include <QPair>
#include <QString>

// Albums in list order, each with its photo links; the photo-library reader delivers into one.
class AlbumLinksList
{
public:
    // Appends a new entry (callers remove an older one first). A library album may come without
    // links; any other album needs some. Returns whether links were given.
    bool apendAlbumAndLinks(const AlbumKey& key, const QList<LinkInformation>& links, const QString& nextPageToken);
    // The stored keys of every entry, in list order.
    QList<AlbumKey> getAlbums() const;

private:
    QList<QPair<AlbumKey, QList<LinkInformation>>> mEntries;
};
