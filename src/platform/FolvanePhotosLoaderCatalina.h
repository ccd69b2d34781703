#pragma once

#include "platform/PhotosBackend.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRecursiveMutex>
#include <QString>

#include <optional>

// Reads the photo library through its backend: the albums once per run, the image assets of one
// album as text descriptions, album covers, and images as JPEG. Assets leave the loader only as
// link ids and are found again only after the loader has seen them in this run. Safe to call from
// several threads: every map sits under one recursive lock, and the slow fetches of covers,
// album contents and images run outside it.
class FolvanePhotosLoaderCatalina
{
public:
    using AssetDescription = QMap<QString, QString>;

    // The backend outlives the loader.
    explicit FolvanePhotosLoaderCatalina(PhotosBackend &backend);

    void init();
    void loadAlbums(bool force);
    // The caller holds the lock.
    void loadAlbumsLocked(bool force);
    void loadAlbums(int type, qint64 subtype, bool mustHaveImages);

    QMap<QString, PhotosCollection> allAlbumsSnapshot() const;
    // Undated albums first, then the newest first; ties by title.
    QList<PhotosCollection> sortedUserAlbums() const;
    std::optional<QString> coverLinkForAlbum(const PhotosCollection &album);
    PhotosCollection refreshCollection(const PhotosCollection &album);
    void loadAlbumContent(const QString &albumId);
    std::optional<QList<AssetDescription>> resultsForAlbum(const QString &albumId) const;
    std::optional<PhotosAsset> assetForIndetifier(const QString &linkId) const;
    // JPEG bytes; empty when the asset is unknown or nothing was delivered.
    QByteArray loadImage(const QString &linkId);
    QByteArray loadImageWithSize(const QString &linkId, double width, double height, bool forceDownload);
    bool hasPermission() const { return true; }

    // The link id of a local identifier.
    static QString MD5(const QString &localIdentifier);
    static QByteArray JPEGRepresentation(const QImage &image);

    bool loaded = false;
    QMap<QString, PhotosCollection> allAlbums;
    QMap<QString, PhotosCollection> userAlbums;
    QHash<QString, QString> topLevelAlbumsCoverLinks;
    QHash<QString, QList<AssetDescription>> result;
    QHash<QString, PhotosAsset> assets;

private:
    QByteArray requestJpeg(const QString &linkId, const PhotosImageRequest &request);

    PhotosBackend &mBackend;
    mutable QRecursiveMutex mLock;
};
