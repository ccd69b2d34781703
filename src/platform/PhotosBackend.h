#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <limits>

// One asset collection of the photo library as the library reports it.
struct PhotosCollection
{
    QString localIdentifier;
    // Null when the collection has no title.
    QString localizedTitle;
    quint64 estimatedAssetCount = 0;
    // Invalid when the collection has no date.
    QDateTime creationDate;
};

// One asset of a collection.
struct PhotosAsset
{
    enum MediaType { Unknown = 0, Image = 1, Video = 2, Audio = 3 };

    QString localIdentifier;
    int mediaType = Unknown;
    QDateTime creationDate;
    quint64 pixelWidth = 0;
    quint64 pixelHeight = 0;
    QString filename;
};

// The settings of one image request; -1 leaves a setting at the library's default.
struct PhotosImageRequest
{
    bool synchronous = true;
    bool networkAccessAllowed = true;
    int version = -1;
    int deliveryMode = -1;
    int resizeMode = -1;
    // The largest size the library has, in place of targetSize.
    bool maximumSize = false;
    QSizeF targetSize;
    int contentMode = 0;
};

// The operations of the system photo library and the few platform calls around it that the
// photo manager relies on. One backend serves the whole run; its calls may come from any thread.
class PhotosBackend
{
public:
    // The count a library reports when it cannot count quickly.
    static constexpr quint64 NotFound = quint64(std::numeric_limits<qint64>::max());
    // Subtype that matches every smart album.
    static constexpr qint64 AnySubtype = std::numeric_limits<qint64>::max();

    virtual ~PhotosBackend() = default;

    // A backend that stands for no library at all: the manager makes no loader over it.
    virtual bool isNull() const { return false; }

    virtual QList<PhotosCollection> fetchAssetCollections(int type, qint64 subtype) = 0;
    virtual QList<PhotosCollection> fetchAssetCollectionsWithLocalIdentifiers(const QStringList &ids) = 0;
    // The assets in the library's default order.
    virtual QList<PhotosAsset> fetchAssets(const PhotosCollection &collection) = 0;
    // Every image delivered for the request, in order; empty when nothing was delivered.
    virtual QList<QImage> requestImage(const PhotosAsset &asset, const PhotosImageRequest &request) = 0;
    // The status (0 not determined, 1 restricted, 2 denied, 3 authorized, 4 limited) reaches the
    // completion on a thread of the backend.
    virtual void requestAuthorization(std::function<void(int status)> completion) = 0;

    // Whether the process may follow the pointer outside its own windows, asked without a prompt.
    virtual bool isAccessibilityTrusted() const = 0;
    virtual void openSettingsUrl(const QString &url) = 0;
    virtual void setUserDefaultBool(const QString &key, bool value) = 0;
    // The path URL a file-reference URL stands for; invalid when it stands for nothing.
    virtual QUrl filePathUrlForReference(const QUrl &url) = 0;
};
