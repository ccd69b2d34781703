#pragma once

#include <QDataStream>
#include <QDebug>
#include <QMetaType>

// Shared enumerations of the photo sources.
namespace AlbumDataTypes {

// The source kind of an album. Stored as a number in project files, so the values are fixed.
enum Type : int {
    Facebook = 0,
    Local = 1,
    IPhotoEvent = 2,
    IPhotoAlbum = 3,
    Aperture = 4,
    Instagram = 5,
    Dropbox = 6,
    Flickr = 7,
    ApplePhotosOld = 8,
    ApplePhotos = 9,
    GooglePhotos = 10,
    Favorites = 11
};

// A whole source, numbered like the rows of the photo browser's source list. 9 and 10 exist in
// the numbering but never list albums.
enum GroupType : int {
    GroupLocal = 0,
    GroupFacebook = 1,
    GroupIPhoto = 2,
    GroupAperture = 3,
    GroupInstagram = 4,
    GroupDropbox = 5,
    GroupFlickr = 6,
    GroupPhotos = 7,
    GroupPhotosUser = 8,
    GroupGoogle = 11
};

// Which links of an album are shown.
enum LinkFilter : int {
    FilterUsed = 0,
    FilterUnused = 1,
    FilterAll = 2,
    FilterSquare = 3,
    FilterPortrait = 4,
    FilterLandscape = 5,
    FilterFavorites = 6
};

// Order of links; stored in the settings. A value above 9 is descending.
enum Sorting : int {
    CreationDateAscending = 1,
    NameAscending = 2,
    PhotosOrder = 3,
    CreationDateDescending = 10,
    NameDescending = 20
};

// Registers the enumerations that travel in queued signals and settings; idempotent.
void registerMetaTypes();

} // namespace AlbumDataTypes

QDataStream &operator<<(QDataStream &stream, AlbumDataTypes::LinkFilter filter);
QDataStream &operator>>(QDataStream &stream, AlbumDataTypes::LinkFilter &filter);
QDataStream &operator<<(QDataStream &stream, AlbumDataTypes::Sorting sorting);
QDataStream &operator>>(QDataStream &stream, AlbumDataTypes::Sorting &sorting);
QDebug operator<<(QDebug debug, AlbumDataTypes::LinkFilter filter);
QDebug operator<<(QDebug debug, AlbumDataTypes::Sorting sorting);

Q_DECLARE_METATYPE(AlbumDataTypes::LinkFilter)
Q_DECLARE_METATYPE(AlbumDataTypes::Sorting)
Q_DECLARE_METATYPE(AlbumDataTypes::GroupType)
