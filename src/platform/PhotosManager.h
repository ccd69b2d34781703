#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

class AlbumLinksList;
class FolvanePhotosLoaderCatalina;
class PhotosBackend;
class QUrl;

// The one way to the system photo library and to the platform's permission questions, over the
// backend chosen when the manager is made. Without a library (the null backend) it makes no
// loader: the library counts as unavailable, lists nothing and gives no bytes, so library links
// fail cleanly. Tests put a stand-in in its place with setInstance.
class PhotosManager : public QObject
{
    Q_OBJECT

public:
    static PhotosManager *instance();
    // The caller keeps ownership; null restores the built-in manager.
    static void setInstance(PhotosManager *manager);

    // A manager over the given backend.
    explicit PhotosManager(std::unique_ptr<PhotosBackend> backend);
    ~PhotosManager() override;

    virtual bool checkPhotosAvailable();
    virtual bool newPhotosApiAvailable() const;
    // Fills the list with the library's albums and their links.
    virtual void getPhotosAlbumsAndLinks(AlbumLinksList *list, bool reload);
    // The library's user albums in display order, without their links; the flag is ignored.
    virtual void getPhotosUserAlbumsAndLinks(AlbumLinksList *list, bool reload);
    // The older libraries: present when their preferences file and their application are.
    virtual bool checkIPhotoAvailable();
    virtual bool checkApertureAvailable();
    // Where the older libraries' applications are installed.
    static void setApplicationsRoot(const QString &folder);
    static QString applicationsRoot();
    // The image keys of a roll or album whose records are images, in order.
    static QStringList getImageKeys(const QVariantMap &album, const QVariantMap &images);
    static QList<LinkInformation> createLinkInfoList(const QVariantMap &images, const QStringList &keys,
                                                     const QString &albumId);
    // The older libraries: rolls and albums (a null list skips that half), Aperture albums.
    virtual void getIPhotoAlbumsAndLinks(AlbumLinksList *rolls, AlbumLinksList *albums);
    virtual void getApertureAlbumsAndLinks(AlbumLinksList *albums);
    // The photos of one library album. Blocks: meant for worker threads.
    virtual QList<LinkInformation> getAlbumLinks(const AlbumKey &album);
    // JPEG bytes of an asset: the full image when a side of size is 0 or less or forceDownload is
    // set, else a rendition near size. Empty when unavailable. Blocks; any thread.
    virtual QByteArray dataForIdentifier(const QString &linkId, QSize size, bool forceDownload);
    // The callback gets whether the library may be read; a first answer arrives on the GUI thread.
    virtual void hasPhotosPermissions(std::function<void(bool)> callback);
    virtual void openPreferences() const;
    // Turns a file-reference drag URL into a path URL; other URLs stay as they are.
    virtual void fixDragAndDropUrl(QUrl *url);
    // Whether the process may follow the mouse outside its own windows; asked without a prompt.
    virtual bool hasAccessibilityPermissions() const;
    // Takes out the entries the system adds to every Edit menu by itself.
    virtual void removeEditMenuItems() const;

    // The link of an asset: "appleidentifier:" with the link id, also in the password.
    static QUrl appleIdentifierUrl(const QString &linkId);
    // The link of one asset description of the loader.
    static LinkInformation linkForAssetDescription(const QMap<QString, QString> &description);

protected:
    // Over the null backend; for stand-ins that replace the members.
    PhotosManager();

private:
    std::unique_ptr<PhotosBackend> mBackend;
    bool mPhotosAvailable = false;
    bool mNewPhotosApi = false;
    std::atomic<bool> mPermissionGranted{false};
    std::atomic<bool> mPermissionDetermined{false};
    std::unique_ptr<FolvanePhotosLoaderCatalina> mLoader;
};
