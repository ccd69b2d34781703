/*
 * Serves a pixmap held in memory, scaled to the size asked for.
 */
#include "widgets/toolkit/ItemClipboardPixmapGridItem.h"

ItemClipboardPixmapGridItem::ItemClipboardPixmapGridItem(int index, GridGraphics *grid, const QPixmap &pixmap,
                                                         QGraphicsItem *parent)
    : PixmapGridItem(index, grid, nullptr, false, RatingNone, parent)
    , mPixmap(pixmap)
{
    // An empty pixmap would divide by zero; 300 x 200 gives 1.5.
    if (mPixmap.width() > 0 && mPixmap.height() > 0)
        updateAspectRatio(double(mPixmap.width()) / mPixmap.height());
}

QPixmap ItemClipboardPixmapGridItem::loadPixmap(const QSize &size)
{
    if (mPixmap.isNull())
        return QPixmap();
    // A 400 x 200 preview asked at 100 x 100 comes back as 100 x 50.
    return mPixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
