#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include "images/ImageCache.h"

class Document;
class ImageCacheKey;
class QImage;

// The image registry of one document. It reaches the container through its document.
class ImageManager : public QObject
{
    Q_OBJECT

public:
    explicit ImageManager(Document* document);
    ~ImageManager() override;

    Document* document() const { return mDocument; }

    // The id (MD5 of exactly these bytes) and pixel size of image data; false for empty or
    // unreadable data, with the id cleared. The size is remembered process-wide.
    static bool prepareImageInfo(const QByteArray& data, QString* imageId, QSize* size);

    // Remembers the size of an image id unless one is already known.
    static void addCachedImageSize(const QString& imageId, const QSize& size);
    // True when the id had a size remembered.
    static bool removeCachedImageSize(const QString& imageId);

    // Pixel size of an image id: the remembered size, else the container's (then remembered).
    QSize imageSize(const QString& imageId) const;
    // The file format of a stored image as the image reader names it ("png", "jpeg", ...);
    // empty for an id the container does not hold or bytes no reader knows.
    QString imageFormat(const QString& imageId) const;
    // The decoded image for a key, at the key's size when it asks for one. The data is image
    // bytes already at hand; empty means read from the container. Null when nothing can be made.
    QImage image(const ImageCacheKey& key, const QByteArray& data) const;
    // A copy of the image with the key's effects applied in order, up to the first that fails.
    // Null only for a null image.
    QImage applyEffects(const ImageCacheKey& key, const QImage& image) const;

    // The placeholder ids of empty image boxes.
    static QList<QString> emptyImageHashes();

    // The process-wide image cache, shared by every document for the whole run.
    static ImageCache _cache;

private:
    Document* mDocument = nullptr;
};
