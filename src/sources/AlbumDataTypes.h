#pragma once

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

} // namespace AlbumDataTypes
