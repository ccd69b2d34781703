#pragma once

#include "widgets/toolkit/PixmapGridItem.h"

#include <QPixmap>

// A grid cell showing the preview of an item-clipboard entry, handed over when it is made.
class ItemClipboardPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    ItemClipboardPixmapGridItem(int index, GridGraphics *grid, const QPixmap &pixmap, QGraphicsItem *parent = nullptr);

    QPixmap loadPixmap(const QSize &size) override;

private:
    QPixmap mPixmap;
};
