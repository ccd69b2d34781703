#include "images/ImageManager.h"

#include <QImage>

#include "app/Trace.h"
#include "app/TraceLine.h"
#include "app/Utilities.h"
#include "images/ApplyEffectsHelper.h"
#include "images/ImageCacheKey.h"
#include "images/ImageHelper.h"
#include "model/DbFile.h"
#include "model/Document.h"
#include "model/ImageEffects/ImageEffect.h"

namespace {

// Vector images have no pixel size of their own; they are rendered at whatever size is asked.
const QSize kSvgImageSize(10000, 10000);

} // namespace

ImageCache ImageManager::_cache;

ImageManager::ImageManager(Document* document)
    : mDocument(document)
{
}

ImageManager::~ImageManager() = default;

bool ImageManager::prepareImageInfo(const QByteArray& data, QString* imageId, QSize* size)
{
    QString id;
    QSize imageSize;
    if (!data.isEmpty())
        id = createHash(data);

    if (!id.isEmpty()) {
        if (ImageHelper::isSvgImageData(data))
            imageSize = kSvgImageSize;
        else
            imageSize = ImageHelper::imageSize(data);
        if (imageSize.width() < 1 || imageSize.height() < 1)
            id.clear();
    }

    if (imageId)
        *imageId = id;
    if (id.isEmpty())
        return false;
    if (size)
        *size = imageSize;
    addCachedImageSize(id, imageSize);
    return true;
}

void ImageManager::addCachedImageSize(const QString& imageId, const QSize& size)
{
    QSize known;
    if (!_cache.mImageSizeCache.lookup(imageId, known))
        _cache.mImageSizeCache.insert(imageId, size, 1);
}

bool ImageManager::removeCachedImageSize(const QString& imageId)
{
    return _cache.mImageSizeCache.remove(imageId);
}

QSize ImageManager::imageSize(const QString& imageId) const
{
    QSize size;
    if (_cache.mImageSizeCache.lookupOrLock(imageId, size))
        return size;
    LockedCache<QString, QSize>::Reservation reservation(_cache.mImageSizeCache, imageId);
    DbFile* dbFile = mDocument ? mDocument->dbFile() : nullptr;
    size = dbFile ? dbFile->imageSize(imageId) : QSize();
    if (size.isValid())
        reservation.insert(size, 1);
    return size;
}

QList<QString> ImageManager::emptyImageHashes()
{
    return _cache.emptyImageHashes();
}

QString ImageManager::imageFormat(const QString& imageId) const
{
    DbFile* dbFile = mDocument ? mDocument->dbFile() : nullptr;
    if (imageId.isEmpty() || !dbFile)
        return QString();
    return ImageHelper::imageFormat(dbFile->imageData(imageId));
}

QImage ImageManager::image(const ImageCacheKey& key, const QByteArray& data) const
{
    const QString id = key.imageHash();
    if (id.isEmpty())
        return QImage();
    QByteArray bytes = data;
    if (bytes.isEmpty()) {
        DbFile* dbFile = mDocument ? mDocument->dbFile() : nullptr;
        if (dbFile)
            bytes = dbFile->imageData(id);
    }
    if (bytes.isEmpty())
        return QImage();

    // Decoded at the requested size and turned upright once, by the helper.
    const QSize requested = key.size();
    return ImageHelper::scaledImageFromImageData(bytes, requested.width() > 0 && requested.height() > 0 ? requested : QSize(),
                                                 key.sourceRect());
}

QImage ImageManager::applyEffects(const ImageCacheKey& key, const QImage& image) const
{
    Trace trace(QStringLiteral("ImageManager::applyEffects()"));
    ApplyEffectsHelper helper(this, key, image);
    if (helper.prepare()) {
        for (ImageEffect* effect : key.effects().effects()) {
            // A switched-off effect is not part of the key's look (nor of its hash).
            if (!effect->enabled())
                continue;
            TraceLine line(effect->dump(), 0);
            if (!helper.apply(effect))
                break;
        }
    }
    return helper.resultImage();
}
