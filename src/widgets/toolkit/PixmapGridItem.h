#pragma once

#include "widgets/toolkit/GridDelegateItem.h"

#include <QPixmap>
#include <QSize>

class Document;

// A grid cell that shows a pixmap, loaded by the subclass for the cell's size, and that tells
// when it scrolls out of view so pending loads for it can stop.
class PixmapGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    PixmapGridItem(int index, GridGraphics *grid, Document *document, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    virtual bool usesDevicePixelRatio() const { return true; }
    // The pixmap for a size in device pixels; null while it is still loading or unavailable.
    virtual QPixmap loadPixmap(const QSize &size) = 0;
    virtual void updateAspectRatio(double aspectRatio);

    // The outcome of a background load.
    void didLoad(bool cancelled, bool succeeded, double aspectRatio, bool superseded);

    Document *document() const { return mDocument; }
    double aspectRatio() const { return mAspectRatio; }
    bool hasPixmapError() const { return mPixmapError; }

Q_SIGNALS:
    void itemGetsInvisible();

public Q_SLOTS:
    void scrollValueChanged(int value);

private:
    Document *mDocument = nullptr;
    double mAspectRatio = 1.0;
    bool mAspectRatioOpen = true;
    bool mPixmapError = false;
    bool mVisibleInView = false;
};
