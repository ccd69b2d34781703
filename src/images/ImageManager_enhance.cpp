// Automatic enhancement of photos.

#include "images/ImageManager.h"

#include "images/ImageHelper.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "view/dragdrop/ApplicationClipboard.h"

#include <QDebug>
#include <QImage>

// A cached picture is found by the key alone: neither the input image nor the enhancement values
// are compared, so the key has to tell different results apart.
QImage ImageManager::enhancedImage(const ImageCacheKey& key, const QImage& image, bool cache, bool brightness,
                                   bool enhance, const ImageEnhancement& enhancement) const
{
    // A running editor animation gets nothing now and asks again when it ends.
    if (ApplicationClipboard::instance()->animationIsRunning())
        return QImage();
    if (key.imageHash().isEmpty()) {
        qDebug() << "enhancedImage" << "E1. invalid hash key!";
        return QImage();
    }
    QImage result;
    if (_cache.mEffectImageCache.lookupOrLock(key, result))
        return result;
    // Taken even when cache is false; without an insert the key is simply given up on return, and
    // the next caller computes again.
    LockedCache<ImageCacheKey, QImage>::Reservation reservation(_cache.mEffectImageCache, key);
    result = image;
    // Sharpening works on the already brightened picture, so the order matters. With neither step
    // the input comes back unchanged and is not stored.
    if (brightness)
        result = ImageHelper::automaticBrightness(result, enhancement.brightnessEnhance);
    if (enhance)
        result = ImageHelper::automaticEnhance(result, enhancement.sharpenEnhance);
    if (cache && (brightness || enhance) && !result.isNull())
        reservation.insert(result, result.sizeInBytes());
    return result;
}

QImage ImageManager::enhancedImage(const ImageCacheKey& key, const QImage& image, bool cache, bool brightness,
                                   bool enhance) const
{
    const ImageEnhancement fromSettings(nullptr, true);
    return enhancedImage(key, image, cache, brightness, enhance, fromSettings);
}
