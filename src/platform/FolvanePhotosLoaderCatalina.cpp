#include "platform/FolvanePhotosLoaderCatalina.h"

#include "app/Utilities.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMutexLocker>

#include <algorithm>

namespace {

constexpr int AlbumType = 1;
constexpr int SmartAlbumType = 2;
constexpr qint64 RegularAlbum = 2;
constexpr qint64 MyPhotoStream = 100;
constexpr qint64 CloudSharedAlbum = 101;

bool isBefore(const PhotosCollection &p, const PhotosCollection &q)
{
    const bool pDated = p.creationDate.isValid();
    const bool qDated = q.creationDate.isValid();
    if (pDated != qDated)
        return !pDated;
    if (pDated && p.creationDate != q.creationDate)
        return p.creationDate > q.creationDate;
    return p.localizedTitle < q.localizedTitle;
}

} // namespace

FolvanePhotosLoaderCatalina::FolvanePhotosLoaderCatalina(PhotosBackend &backend)
    : mBackend(backend)
{
    init();
}

void FolvanePhotosLoaderCatalina::init()
{
    QMutexLocker locker(&mLock);
    result.clear();
    assets.clear();
    topLevelAlbumsCoverLinks.clear();
    loaded = false;
}

void FolvanePhotosLoaderCatalina::loadAlbums(bool force)
{
    QMutexLocker locker(&mLock);
    loadAlbumsLocked(force);
}

void FolvanePhotosLoaderCatalina::loadAlbumsLocked(bool force)
{
    if (!force && loaded)
        return;
    allAlbums.clear();
    userAlbums.clear();
    loadAlbums(AlbumType, RegularAlbum, true);
    loadAlbums(AlbumType, MyPhotoStream, true);
    loadAlbums(AlbumType, CloudSharedAlbum, true);
    loadAlbums(SmartAlbumType, PhotosBackend::AnySubtype, false);
    loaded = true;
}

void FolvanePhotosLoaderCatalina::loadAlbums(int type, qint64 subtype, bool mustHaveImages)
{
    const QList<PhotosCollection> collections = mBackend.fetchAssetCollections(type, subtype);
    QMutexLocker locker(&mLock);
    for (const PhotosCollection &collection : collections) {
        const bool accepted = !collection.localizedTitle.isNull()
                              && collection.estimatedAssetCount < PhotosBackend::NotFound
                              && (!mustHaveImages || collection.estimatedAssetCount != 0);
        if (!accepted)
            continue;
        allAlbums.insert(collection.localIdentifier, collection);
        userAlbums.insert(collection.localIdentifier, collection);
    }
}

QMap<QString, PhotosCollection> FolvanePhotosLoaderCatalina::allAlbumsSnapshot() const
{
    QMutexLocker locker(&mLock);
    return allAlbums;
}

QList<PhotosCollection> FolvanePhotosLoaderCatalina::sortedUserAlbums() const
{
    QList<PhotosCollection> albums;
    {
        QMutexLocker locker(&mLock);
        albums = userAlbums.values();
    }
    std::stable_sort(albums.begin(), albums.end(), isBefore);
    return albums;
}

std::optional<QString> FolvanePhotosLoaderCatalina::coverLinkForAlbum(const PhotosCollection &album)
{
    {
        QMutexLocker locker(&mLock);
        const auto found = topLevelAlbumsCoverLinks.constFind(album.localIdentifier);
        if (found != topLevelAlbumsCoverLinks.constEnd())
            return *found;
    }
    const QList<PhotosAsset> fetched = mBackend.fetchAssets(album);
    if (fetched.isEmpty())
        return std::nullopt;
    const PhotosAsset &first = fetched.first();
    const QString linkId = MD5(first.localIdentifier);
    QMutexLocker locker(&mLock);
    assets.insert(linkId, first);
    topLevelAlbumsCoverLinks.insert(album.localIdentifier, linkId);
    return linkId;
}

PhotosCollection FolvanePhotosLoaderCatalina::refreshCollection(const PhotosCollection &album)
{
    const QList<PhotosCollection> found =
        mBackend.fetchAssetCollectionsWithLocalIdentifiers({album.localIdentifier});
    return found.size() == 1 ? found.first() : album;
}

void FolvanePhotosLoaderCatalina::loadAlbumContent(const QString &albumId)
{
    PhotosCollection album;
    {
        QMutexLocker locker(&mLock);
        if (!loaded)
            loadAlbumsLocked(true);
        const auto found = allAlbums.constFind(albumId);
        if (found == allAlbums.constEnd())
            return;
        album = *found;
    }
    const QString datePattern = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss");
    QList<AssetDescription> descriptions;
    QHash<QString, PhotosAsset> seen;
    for (const PhotosAsset &asset : mBackend.fetchAssets(refreshCollection(album))) {
        if (asset.mediaType != PhotosAsset::Image)
            continue;
        const QString linkId = MD5(asset.localIdentifier);
        AssetDescription description;
        description.insert(QStringLiteral("created"), asset.creationDate.toLocalTime().toString(datePattern));
        description.insert(QStringLiteral("width"), QString::number(asset.pixelWidth));
        description.insert(QStringLiteral("height"), QString::number(asset.pixelHeight));
        description.insert(QStringLiteral("name"), asset.filename);
        description.insert(QStringLiteral("assetID"), linkId);
        descriptions.append(description);
        seen.insert(linkId, asset);
    }
    QMutexLocker locker(&mLock);
    assets.insert(seen);
    result.insert(albumId, descriptions);
}

std::optional<QList<FolvanePhotosLoaderCatalina::AssetDescription>>
FolvanePhotosLoaderCatalina::resultsForAlbum(const QString &albumId) const
{
    QMutexLocker locker(&mLock);
    const auto found = result.constFind(albumId);
    if (found == result.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<PhotosAsset> FolvanePhotosLoaderCatalina::assetForIndetifier(const QString &linkId) const
{
    QMutexLocker locker(&mLock);
    const auto found = assets.constFind(linkId);
    if (found == assets.constEnd())
        return std::nullopt;
    return *found;
}

QByteArray FolvanePhotosLoaderCatalina::requestJpeg(const QString &linkId, const PhotosImageRequest &request)
{
    const std::optional<PhotosAsset> asset = assetForIndetifier(linkId);
    if (!asset)
        return QByteArray();
    QByteArray data;
    for (const QImage &image : mBackend.requestImage(*asset, request))
        data = JPEGRepresentation(image);
    return data;
}

namespace {

PhotosImageRequest fullSizeRequest()
{
    PhotosImageRequest request;
    request.version = 0;
    request.deliveryMode = 1;
    request.resizeMode = 0;
    request.maximumSize = true;
    return request;
}

} // namespace

QByteArray FolvanePhotosLoaderCatalina::loadImage(const QString &linkId)
{
    return requestJpeg(linkId, fullSizeRequest());
}

QByteArray FolvanePhotosLoaderCatalina::loadImageWithSize(const QString &linkId, double width, double height,
                                                          bool forceDownload)
{
    if (forceDownload)
        return requestJpeg(linkId, fullSizeRequest());
    PhotosImageRequest request;
    request.targetSize = QSizeF(width, height);
    return requestJpeg(linkId, request);
}

QString FolvanePhotosLoaderCatalina::MD5(const QString &localIdentifier)
{
    return createHash(localIdentifier.toUtf8());
}

QByteArray FolvanePhotosLoaderCatalina::JPEGRepresentation(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    if (!writer.write(image))
        return QByteArray();
    return data;
}
