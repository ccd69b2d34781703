/*
 * Turns image bytes into decoded pictures, scaled, cropped, with effects and opacity, and keeps
 * them in caches shared by the whole process. Requests enter through image() or displayImage();
 * the latter tries the photo's preview first, and both otherwise end in cachedImage(), which lets
 * a callback fill one key. A picture with effects is built on a plain one that takes the same
 * route through its own cache. Where lookupOrLock() misses, the calling thread has taken the key
 * and must give it up again, with or without a result. Encoded bytes travel by reference, so one
 * request need not read them twice.
 */
#include "images/ImageManager.h"

#include <QDebug>
#include <QImage>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

#include "app/Trace.h"
#include "app/TraceLine.h"
#include "app/Utilities.h"
#include "images/ApplyEffectsHelper.h"
#include "images/ImageCacheKey.h"
#include "images/ImageHelper.h"
#include "images/ImagePreviewCache.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/ImageEffects/ImageEffect.h"
#include "view/dragdrop/ApplicationClipboard.h"

namespace {

// Vector images have no pixel size of their own; they are rendered at whatever size is asked.
const QSize kSvgImageSize(10000, 10000);

// Whether a view's request is small enough for a photo's preview to serve it.
bool withinPreviewSize(const QSize& size)
{
    // A size without area asks for the picture at its full resolution, which a preview cannot
    // give.
    return size.width() > 0 && size.height() > 0
        && std::max(size.width(), size.height()) <= ImagePreviewCache::kLongSide;
}

} // namespace

// Shared by the managers of all documents: ids are hashes of the bytes, so equal photos in two
// documents meet in one entry.
ImageCache ImageManager::_cache;
QHash<QString, int> ImageManager::_errorCountMap;
QMutex ImageManager::_errorCountMutex;

ImageManager::ImageManager(Document* document)
    : mDocument(document)
{
}

ImageManager::~ImageManager() = default;

DbFile* ImageManager::dbFile() const
{
    // Null without a document; the callers here then find no stored image and report a size of -1
    // by -1 or empty bytes.
    return mDocument ? mDocument->dbFile() : nullptr;
}

void ImageManager::cleanup()
{
    ImagePreviewCache::instance()->waitForDone();
    _cache.cleanup();
}

bool ImageManager::prepareImageInfo(const QByteArray& data, QString* imageId, QSize* size)
{
    QString id;
    if (!data.isEmpty())
        id = createHash(data);
    // On this and the later failure exit the caller's size keeps its old value; only the id is
    // cleared.
    if (id.isEmpty()) {
        if (imageId)
            imageId->clear();
        return false;
    }

    QSize imageSize;
    const ImageCacheKey key(id);
    QImage cached;
    // A full-size picture that is already decoded tells the size without parsing the bytes. On a
    // miss the key belongs to this thread, and the reservation below releases it on every exit,
    // the early return included.
    if (_cache.mPlainImageCache.lookupOrLock(key, cached)) {
        imageSize = cached.size();
    } else {
        LockedCache<ImageCacheKey, QImage>::Reservation reservation(_cache.mPlainImageCache, key);
        QImage decoded;
        // Vector images are never rasterised to learn a size.
        imageSize = ImageHelper::isSvgImageData(data) ? kSvgImageSize : ImageHelper::imageSize(data, &decoded);
        if (imageSize.width() < 1 || imageSize.height() < 1) {
            if (imageId)
                imageId->clear();
            return false;
        }
        // When the size could only be told by decoding, the decoded image serves later requests.
        if (!decoded.isNull())
            reservation.insert(decoded, decoded.sizeInBytes());
    }
    addCachedImageSize(id, imageSize);
    if (imageId)
        *imageId = id;
    if (size)
        *size = imageSize;
    return true;
}

void ImageManager::addCachedImageSize(const QString& imageId, const QSize& size)
{
    QSize known;
    // A miss takes the key, so the insert must follow with no exit in between; insertAndRelease()
    // stores the size and gives the key up. A size already known wins over the new one.
    if (_cache.mImageSizeCache.lookupOrLock(imageId, known))
        return;
    _cache.mImageSizeCache.insertAndRelease(imageId, size, 1);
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
    // Placeholders are answered before the container is asked, so they have a size even without a
    // document.
    if (_cache.isEmptyImageHash(imageId)) {
        size = _cache.emptyImageLink(imageId).size;
    } else {
        DbFile* file = dbFile();
        size = file ? file->imageSize(imageId) : QSize(-1, -1);
    }
    // A miss is not remembered: the image may be stored a moment later.
    if (size.isValid())
        reservation.insert(size, 1);
    return size;
}

QList<QString> ImageManager::emptyImageHashes()
{
    return _cache.emptyImageHashes();
}

QByteArray ImageManager::ensureImageData(const QString& imageId, const QByteArray& data) const
{
    if (imageId.isEmpty()) {
        qDebug() << "ensureImageData" << "E1. hash is null!";
        return QByteArray();
    }
    // Bytes handed in are used as they are, without a check that they hash to the id; only an
    // empty array leads to the placeholder or the container.
    QByteArray bytes = data;
    if (bytes.isEmpty()) {
        if (_cache.isEmptyImageHash(imageId)) {
            bytes = _cache.emptyImageLink(imageId).data;
        } else if (DbFile* file = dbFile()) {
            bytes = file->imageData(imageId);
        }
    }
    if (bytes.isEmpty()) {
        qDebug() << "ensureImageData" << "E2. can not load imageData for hash!";
        return bytes;
    }
    QString format;
    // The format is read from the bytes once per id. When it is not recognised nothing is
    // inserted, so the next call examines the bytes again; they are returned all the same.
    if (!_cache.mImageFormatCache.lookupOrLock(imageId, format)) {
        LockedCache<QString, QString>::Reservation reservation(_cache.mImageFormatCache, imageId);
        format = ImageHelper::imageFormat(bytes);
        if (!format.isEmpty())
            reservation.insert(format, 1);
    }
    return bytes;
}

QString ImageManager::imageFormat(const QString& imageId) const
{
    if (imageId.isEmpty())
        return QString();
    QString format;
    if (_cache.mImageFormatCache.lookup(imageId, format))
        return format;
    // Called for its side effect of filling the format cache. The lookup above takes no key,
    // because ensureImageData() reserves this same id itself.
    ensureImageData(imageId, QByteArray());
    _cache.mImageFormatCache.lookup(imageId, format);
    return format;
}

QImage ImageManager::image(const ImageCacheKey& key, const QByteArray& data) const
{
    // This is only logged; the request is still carried out.
    if (ApplicationClipboard::instance()->animationIsRunning())
        qInfo() << "ImageManager::image() called while animation is running!";
    if (key.imageHash().isEmpty()) {
        qDebug() << "image" << "E1. invalid hash key!";
        return QImage();
    }
    // A local copy, since the create methods write the bytes they read into their argument.
    QByteArray bytes = data;
    return key.effectHash().isEmpty() ? createImageWithoutEffects(key, bytes) : createImageWithEffects(key, bytes);
}

QImage ImageManager::displayImage(const ImageCacheKey& key) const
{
    if (key.imageHash().isEmpty())
        return QImage();
    QImage result;
    QByteArray bytes;
    // Even when this fails, bytes may hold the photo read on the way, and the decode below then
    // starts from them instead of reading the container again. On the GUI thread they are still
    // empty here and are filled by that decode; a cache hit leaves them empty, and then no preview
    // is queued.
    if (imageFromPreview(key, &result, &bytes))
        return result;
    result = key.effectHash().isEmpty() ? createImageWithoutEffects(key, bytes) : createImageWithEffects(key, bytes);
    // The GUI thread leaves the preview to the pool, with the bytes it read anyway.
    if (!bytes.isEmpty() && isOnGuiThread() && withinPreviewSize(key.size()))
        ImagePreviewCache::instance()->makeLater(key.imageHash(), bytes);
    return result;
}

void ImageManager::ensurePreviews(const QStringList& imageIds) const
{
    ImagePreviewCache* previews = ImagePreviewCache::instance();
    QStringList missing;
    for (const QString& id : imageIds) {
        // Placeholders and repeated ids are dropped, so no two threads make the same preview side
        // by side.
        if (!_cache.isEmptyImageHash(id) && previews->mayHold(id) && !previews->contains(id) && !missing.contains(id))
            missing.append(id);
    }
    // Returns only when every id has been handled, so the captured pointers stay valid throughout.
    // An id without bytes is skipped silently.
    QtConcurrent::blockingMap(missing, [this, previews](const QString& id) {
        const QByteArray bytes = ensureImageData(id, QByteArray());
        if (!bytes.isEmpty())
            previews->make(id, bytes);
    });
}

bool ImageManager::imageFromPreview(const ImageCacheKey& key, QImage* image, QByteArray* data) const
{
    const QString id = key.imageHash();
    const QSize size = key.size();
    if (!withinPreviewSize(size) || _cache.isEmptyImageHash(id))
        return false;
    // A picture already made for exactly this key is as good as one from the preview.
    LockedCache<ImageCacheKey, QImage>& cache =
        key.effectHash().isEmpty() ? _cache.mPlainImageCache : _cache.mEffectImageCache;
    // A plain lookup that reserves nothing: after a false return displayImage() goes on to
    // cachedImage(), which takes this same key itself.
    if (cache.lookup(key, *image))
        return true;
    ImagePreviewCache* previews = ImagePreviewCache::instance();
    if (!previews->mayHold(id))
        return false;
    QImage preview = previews->preview(id);
    if (preview.isNull()) {
        // Making a preview means reading and decoding the whole photo, so the GUI thread does not
        // do it here.
        if (isOnGuiThread())
            return false;
        *data = ensureImageData(id, *data);
        if (data->isEmpty())
            return false;
        preview = previews->make(id, *data);
        if (preview.isNull())
            return false;
    }
    // A preview is never enlarged. One of 1000 by 750 serves a request for 800 by 600, but not one
    // for 800 by 800, as 800 exceeds its height.
    if (size.width() > preview.width() || size.height() > preview.height())
        return false;
    QImage made = ImageHelper::scaledImageFromImage(preview, size, key.sourceRect());
    if (made.isNull())
        return false;
    // Effects first, opacity last, the same order as in cachedImage(). The result is not inserted
    // into the image caches here, so image() with the same key does not pick up a picture drawn
    // from a lossy preview.
    if (!key.effectHash().isEmpty())
        made = applyEffects(key, made);
    if (!made.isNull() && key.alpha() < 1.0)
        made = ImageHelper::imageWithAlpha(made, key.alpha());
    *image = made;
    return !made.isNull();
}

QImage ImageManager::createImageWithoutEffects(const ImageCacheKey& key, QByteArray& data) const
{
    // The cache key keeps its opacity, which cachedImage() applies after the callback has made the
    // opaque picture.
    return cachedImage(_cache.mPlainImageCache, key, data, [this, &key](ImageData* d) {
        return _createImageWithoutEffects(key.withoutEffectKey(), d);
    });
}

QImage ImageManager::createImageWithEffects(const ImageCacheKey& key, QByteArray& data) const
{
    return cachedImage(_cache.mEffectImageCache, key, data,
                       [this, &key](ImageData* d) { return _createImageWithEffects(key, d); });
}

QImage ImageManager::cachedImage(LockedCache<ImageCacheKey, QImage>& cache, const ImageCacheKey& key, QByteArray& data,
                                 const std::function<bool(ImageData*)>& make) const
{
    TraceLine trace(key.hashString(), 0);
    QImage result;
    // On a hit data stays as it came, so callers cannot count on receiving bytes.
    if (cache.lookupOrLock(key, result))
        return result;
    LockedCache<ImageCacheKey, QImage>::Reservation reservation(cache, key);
    ImageData d;
    d.data = data;
    const bool made = make(&d);
    // Done before the result is checked: bytes that were read are handed back even when nothing
    // could be made from them.
    if (data.isEmpty() && !d.data.isEmpty())
        data = d.data;
    // Leaving without an insert releases the key, so a failure is not remembered and the next
    // request tries again.
    if (!made)
        return QImage();
    result = d.image;
    // The effects always work on an opaque picture; the alpha comes last.
    if (key.alpha() < 1.0)
        result = ImageHelper::imageWithAlpha(result, key.alpha());
    // Stored after the opacity step because the key includes the opacity; the cost is the
    // picture's size in bytes.
    reservation.insert(result, result.sizeInBytes());
    return result;
}

bool ImageManager::_createImageWithoutEffects(const ImageCacheKey& key, ImageData* d) const
{
    const QString id = key.imageHash();
    const QSize size = key.size();
    // Both sides must be positive for a scaled picture; any other size means the whole picture at
    // its own resolution, and the part is then ignored.
    if (size.width() > 0 && size.height() > 0) {
        QImage full;
        QImage whole;
        // A part of a picture whose whole is decoded at this size (or being decoded, as the print
        // file's decoder does ahead of the paint) is cut from it rather than decoded again.
        if (key.sourceRect().isValid() && _cache.mPlainImageCache.lookupOrWait(ImageCacheKey(id, size), whole)
            && QRect(QPoint(0, 0), whole.size()).contains(key.sourceRect())) {
            // The part is measured in pixels of the scaled whole: at a size of 400 by 300, the
            // part of 200 by 100 at (100, 50) is cut out directly. A part reaching past the edge
            // fails the test above and takes one of the other branches.
            d->image = ImageHelper::partOfImage(whole, key.sourceRect());
        } else if (_cache.mPlainImageCache.lookup(ImageCacheKey(id), full)) {
            // Scaling the full picture already in memory saves both reading the container and
            // decoding.
            d->image = ImageHelper::scaledImageFromImage(full, size, key.sourceRect());
        } else {
            d->data = ensureImageData(id, d->data);
            if (d->data.isEmpty())
                return false;
            d->image = ImageHelper::scaledImageFromImageData(d->data, size, key.sourceRect());
            if (d->image.isNull()) {
                qDebug() << "_createImageWithoutEffects" << "W1. scaledImageFromImageData failed, using original image!";
                // The full picture is made and cached under its own key without a size, not under
                // the sized key being filled, so this call does not wait for itself. The bytes
                // already read go along.
                full = createImageWithoutEffects(ImageCacheKey(id), d->data);
                if (full.isNull()) {
                    qDebug() << "_createImageWithoutEffects" << "E5. can not create original image!";
                    return false;
                }
                d->image = ImageHelper::scaledImageFromImage(full, size, key.sourceRect());
            }
        }
    } else {
        d->data = ensureImageData(id, d->data);
        if (d->data.isEmpty())
            return false;
        // Whole and upright, like every scaled decode.
        d->image = ImageHelper::scaledImageFromImageData(d->data, QSize(), QRect());
        if (d->image.isNull()) {
            {
                // Pool threads count here too, hence the mutex. Only bytes that were present but
                // could not be decoded count, not a missing image; a failed scaled decode gets
                // here through its fallback to the full picture.
                QMutexLocker locker(&_errorCountMutex);
                ++_errorCountMap[id];
            }
            qDebug() << "_createImageWithoutEffects" << "E3. QImage::fromData() failed!";
            return false;
        }
    }
    if (d->image.isNull()) {
        qDebug() << "_createImageWithoutEffects" << "can not create image";
        return false;
    }
    return true;
}

bool ImageManager::_createImageWithEffects(const ImageCacheKey& key, ImageData* d) const
{
    // The base is asked for without opacity, so keys that differ only in effects or opacity share
    // one decode. With opacity left in, a value of 0.5 would be applied here and again in
    // cachedImage().
    const QImage base = createImageWithoutEffects(key.withoutEffectAndAlphaKey(), d->data);
    if (base.isNull()) {
        qDebug() << "_createImageWithEffects" << "E7. can not render Effect image with scaled size!";
        return false;
    }
    d->image = applyEffects(key, base);
    if (d->image.isNull()) {
        qDebug() << "_createImageWithEffects" << "can not create image";
        return false;
    }
    return true;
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
            // The remaining effects are dropped, but the picture so far is returned; as it is not
            // null, _createImageWithEffects() reports success and it is cached.
            if (!helper.apply(effect))
                break;
        }
    }
    return helper.resultImage();
}
