#pragma once

#include "images/HashPixmapLoadPayload.h"
#include "images/ImageCacheKey.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "widgets/toolkit/PixmapGridItem.h"

#include <QString>

class ImageManager;

// A grid cell showing a stored image of its document, from the image cache, decoded in the
// background on a miss.
class HashPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    HashPixmapGridItem(int index, GridGraphics *grid, Document *document, bool withLoadingIndicator,
                       RatingType rating, const QString &imageId, QGraphicsItem *parent = nullptr);

    QString imageId() const { return mImageId; }
    QString imageUniqueId() const override { return mImageId; }
    QPixmap loadPixmap(const QSize &size) override;
    // The effects the cached pixmap is made with; none here.
    virtual ImageEffectContainer effectContainer() const;

public Q_SLOTS:
    void onDidHashPixmap(const HashPixmapLoadPayload &payload);

private:
    QPixmap pixmapForKey(ImageManager *manager, const ImageCacheKey &key);

    QString mImageId;
    // The cache key of the last paint: a grid repaints the same cells at the same size over and
    // over, and building a key is most of what a cached paint costs.
    ImageCacheKey mLastKey;
    QSize mLastRequestSize;
};
