#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class AlbumLinksList;
class QUrl;

// The system photo library. This platform has none: the library counts as unavailable, lists
// nothing and gives no bytes, so library links fail cleanly. A platform with a library (or a
// stand-in over local files) derives from it and takes its place with setInstance.
class PhotosManager : public QObject
{
    Q_OBJECT

public:
    static PhotosManager *instance();
    // The caller keeps ownership; null restores the built-in manager.
    static void setInstance(PhotosManager *manager);

    ~PhotosManager() override;

    virtual bool newPhotosApiAvailable() const;
    // Fills the list with the library's albums and their links.
    virtual void getPhotosAlbumsAndLinks(AlbumLinksList *list, bool reload);
    // The library's user albums in display order, without their links; the flag is ignored.
    virtual void getPhotosUserAlbumsAndLinks(AlbumLinksList *list, bool reload);
    // The older libraries: rolls and albums (a null list skips that half), Aperture albums.
    virtual void getIPhotoAlbumsAndLinks(AlbumLinksList *rolls, AlbumLinksList *albums);
    virtual void getApertureAlbumsAndLinks(AlbumLinksList *albums);
    // The photos of one library album. Blocks: meant for worker threads.
    virtual QList<LinkInformation> getAlbumLinks(const AlbumKey &album);
    // The bytes of an asset: a rendition of size when it is valid, else the full image; from the
    // cloud library only when allowDownload is set. Empty when unavailable. Blocks; any thread.
    virtual QByteArray dataForIdentifier(const QString &assetId, QSize size, bool allowDownload);
    // Turns a file-reference drag URL into a path URL; other URLs stay as they are.
    virtual void fixDragAndDropUrl(QUrl *url);
    // Whether the process may follow the mouse outside its own windows; asked without a prompt.
    virtual bool hasAccessibilityPermissions() const;
    // Takes out the entries the system adds to every Edit menu by itself; this desktop adds none.
    void removeEditMenuItems() const;

protected:
    PhotosManager();
};
