#pragma once

#include "sources/AlbumDataTypes.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <QUrl>

// Identity and remembered state of one photo album. Two keys name the same album when their key
// text and source type are equal.
struct AlbumKey
{
    QString key;
    AlbumDataTypes::Type type = AlbumDataTypes::Facebook;
    QString lastUsedName;
    QUrl coverLink;
    QString serviceInfo; // never saved
    QString fileWatcherPath;
    QString nextPageToken; // only in link-cache entries
    int lastKnownSize = 0; // -1: unknown

    bool operator==(const AlbumKey &other) const;
    bool operator!=(const AlbumKey &other) const { return !(*this == other); }

    // Sources whose photos arrive a page at a time.
    bool isLazyLoadSource() const;
    bool isApplePhotos() const;
    void setLastKnownSize(int size) { lastKnownSize = size; }

    // The key of a local folder: the path as key and watched folder, the folder's name, the
    // number of its image files as last known size and the first one's file URL as cover.
    static AlbumKey albumKeyFromLocalPath(const QString &path);
};

size_t qHash(const AlbumKey &key, size_t seed = 0);

Q_DECLARE_METATYPE(AlbumKey)
