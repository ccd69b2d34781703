/*
 * Loads the pixmap from the file path, scales it into the asked size and passes the resulting
 * proportions to the base grid item.
 */
#include "widgets/toolkit/ResourcePixmapGridItem.h"

#include "app/Utilities.h"

ResourcePixmapGridItem::ResourcePixmapGridItem(int index, GridGraphics *grid, const QString &filePath,
                                               QGraphicsItem *parent)
    : PixmapGridItem(index, grid, nullptr, false, RatingNone, parent)
    , mFilePath(filePath)
{
}

QPixmap ResourcePixmapGridItem::loadPixmap(const QSize &size)
{
    QPixmap pixmap = cachedPixmapFromFile(mFilePath);
    if (pixmap.isNull())
        return pixmap;
    pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A very flat picture can scale to height 0, which must not become the divisor.
    if (pixmap.height() > 0)
        updateAspectRatio(double(pixmap.width()) / pixmap.height());
    return pixmap;
}
