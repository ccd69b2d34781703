#include "sources/AlbumKey.h"

#include "app/Utilities.h"

#include <QDir>
#include <QFileInfoList>

bool AlbumKey::operator==(const AlbumKey &other) const
{
    return key == other.key && type == other.type;
}

bool AlbumKey::isLazyLoadSource() const
{
    switch (type) {
    case AlbumDataTypes::Facebook:
    case AlbumDataTypes::Instagram:
    case AlbumDataTypes::Flickr:
    case AlbumDataTypes::GooglePhotos:
        return true;
    default:
        return false;
    }
}

bool AlbumKey::isApplePhotos() const
{
    return type == AlbumDataTypes::ApplePhotosOld || type == AlbumDataTypes::ApplePhotos;
}

AlbumKey AlbumKey::albumKeyFromLocalPath(const QString &path)
{
    AlbumKey album;
    album.key = path;
    album.type = AlbumDataTypes::Local;
    album.fileWatcherPath = path;
    album.lastUsedName = QDir(path).dirName();
    const QFileInfoList files = imageFilesFromPath(path);
    album.lastKnownSize = int(files.size());
    if (!files.isEmpty())
        album.coverLink = QUrl::fromLocalFile(files.first().absoluteFilePath());
    return album;
}

size_t qHash(const AlbumKey &key, size_t seed)
{
    // The type does not enter the hash; equal keys still hash alike.
    return ::qHash(key.key, 0) ^ seed;
}
