#include "sources/AlbumKey.h"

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

size_t qHash(const AlbumKey &key, size_t seed)
{
    // The type does not enter the hash; equal keys still hash alike.
    return ::qHash(key.key, 0) ^ seed;
}
