/*
 * Supplies a cell's pixmap from the image manager's cache and requests a background load when the
 * cache has none, or only a quick substitute that is not wanted. loadPixmap() settles the cache
 * key, pixmapForKey() looks it up and sets the loading indicator, and onDidHashPixmap() passes the
 * outcome of the load to didLoad().
 */
#include "widgets/toolkit/HashPixmapGridItem.h"

#include "images/ImageCacheKey.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/Document.h"

#include <QDebug>

namespace {

// Null without a document, so callers check the result before use.
ImageManager *imageManagerOf(Document *document)
{
    return document ? document->imageManager() : nullptr;
}

} // namespace

HashPixmapGridItem::HashPixmapGridItem(int index, GridGraphics *grid, Document *document, bool withLoadingIndicator,
                                       RatingType rating, const QString &imageId, QGraphicsItem *parent)
    : PixmapGridItem(index, grid, document, withLoadingIndicator, rating, parent)
    , mImageId(imageId)
{
    // A size already known gives the cell its proportions before any pixmap is loaded; 400 by 300
    // gives 1.33. The cast avoids integer division.
    if (ImageManager *manager = imageManagerOf(document)) {
        const QSize size = manager->imageSize(imageId);
        if (size.width() > 0 && size.height() > 0)
            updateAspectRatio(double(size.width()) / size.height());
    }
}

// An override may return different effects over time: loadPixmap() compares their hash on each
// call and builds a new key when it changes.
ImageEffectContainer HashPixmapGridItem::effectContainer() const
{
    return ImageEffectContainer();
}

QPixmap HashPixmapGridItem::loadPixmap(const QSize &size)
{
    ImageManager *manager = imageManagerOf(document());
    // After a failed load no new request is made, and the indicator is hidden so that it does not
    // run on for a picture that will not come.
    if (mImageId.isEmpty() || hasPixmapError() || !manager) {
        qDebug() << "HashPixmapGridItem::loadPixmap() -> hasPixmapError" << mImageId;
        hideLoadingIndicator();
        return QPixmap();
    }
    const ImageEffectContainer effects = effectContainer();
    if (mLastKey.isEmpty() || mLastRequestSize != size || mLastKey.effectHash() != effects.effectHash()) {
        const QSize imageSize = manager->imageSize(mImageId);
        // The key carries the fitted size, not the cell's: a 400 by 300 image asked for at 200 by
        // 200 is keyed as 200 by 150.
        const QSize fitted = imageSize.isValid() && !imageSize.isEmpty()
                                 ? ImageHelper::fittingSize(size, imageSize, Qt::KeepAspectRatio)
                                 : size;
        const ImageCacheKey key(mImageId, effects, fitted);
        // An unknown image size gives a provisional key: asked again next time.
        mLastKey = imageSize.isValid() && !imageSize.isEmpty() ? key : ImageCacheKey();
        mLastRequestSize = size;
        return pixmapForKey(manager, key);
    }
    return pixmapForKey(manager, mLastKey);
}

QPixmap HashPixmapGridItem::pixmapForKey(ImageManager *manager, const ImageCacheKey &key)
{
    bool fastScaled = false;
    const QPixmap pixmap = manager->hashPixmap(key, &fastScaled);
    if (pixmap.isNull() || (fastScaled && !needsFastScale())) {
        // The slot is named by text, so renaming it or changing its parameter type breaks the
        // connection without a compile error.
        HashPixmapLoadPayload payload(this, SLOT(onDidHashPixmap(HashPixmapLoadPayload)));
        payload.setKey(key);
        manager->loadHashPixmapAsync(payload);
    }
    if (pixmap.isNull()) {
        showLoadingIndicator();
    } else {
        // A quick substitute stands in while the grid zooms; the exact size came with the request.
        hideLoadingIndicator();
    }
    return pixmap;
}

void HashPixmapGridItem::onDidHashPixmap(const HashPixmapLoadPayload &payload)
{
    const QPixmap &pixmap = payload.mPixmap;
    // An empty pixmap, as after a failure, counts as square, which also avoids dividing by zero.
    const double ratio =
        pixmap.width() >= 1 && pixmap.height() >= 1 ? double(pixmap.width()) / pixmap.height() : 1.0;
    didLoad(payload.isCancelled(), payload.success(), ratio, payload.mOutdated);
}
