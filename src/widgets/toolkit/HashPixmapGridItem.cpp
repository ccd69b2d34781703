#include "widgets/toolkit/HashPixmapGridItem.h"

#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/persistence/Document.h"

#include <QDebug>

namespace {

ImageManager *imageManagerOf(Document *document)
{
    return document ? document->imageManager() : nullptr;
}

} // namespace

HashPixmapGridItem::HashPixmapGridItem(int index, GridGraphics *grid, Document *document, const QString &imageId,
                                       QGraphicsItem *parent)
    : PixmapGridItem(index, grid, document, parent)
    , mImageId(imageId)
{
    if (ImageManager *manager = imageManagerOf(document))
        mImageSize = manager->imageSize(imageId);
    if (mImageSize.width() > 0 && mImageSize.height() > 0)
        updateAspectRatio(double(mImageSize.width()) / mImageSize.height());
}

ImageEffectContainer HashPixmapGridItem::effectContainer() const
{
    return ImageEffectContainer();
}

QPixmap HashPixmapGridItem::loadPixmap(const QSize &size)
{
    ImageManager *manager = imageManagerOf(document());
    if (mImageId.isEmpty() || hasPixmapError() || !manager) {
        qDebug() << "HashPixmapGridItem::loadPixmap() -> hasPixmapError" << mImageId;
        return QPixmap();
    }
    HashPixmapLoadPayload payload(this, SLOT(onDidHashPixmap(HashPixmapLoadPayload)));
    const QSize fitted = mImageSize.isValid() ? ImageHelper::fittingSize(size, mImageSize, Qt::KeepAspectRatio) : size;
    payload.setKey(ImageCacheKey(mImageId, effectContainer(), fitted));
    const QPixmap pixmap = ImageManager::_cache.pixmapForKey(payload.key());
    if (pixmap.isNull())
        manager->loadHashPixmapAsync(payload);
    return pixmap;
}

void HashPixmapGridItem::onDidHashPixmap(const HashPixmapLoadPayload &payload)
{
    const QPixmap &pixmap = payload.mPixmap;
    const double ratio =
        pixmap.width() >= 1 && pixmap.height() >= 1 ? double(pixmap.width()) / pixmap.height() : 1.0;
    didLoad(payload.isCancelled(), payload.success(), ratio, payload.mOutdated);
}
