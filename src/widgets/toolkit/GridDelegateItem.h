#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QPixmap>
#include <QRectF>

class GridContainerGraphics;
class GridGraphics;

// Base of the cells of a GridGraphics. The grid wraps each cell in a container with a frame and
// a caption and gives it its rectangle (origin at 0,0); the cell only draws its content.
class GridDelegateItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    GridDelegateItem(int index, GridGraphics *grid, QGraphicsItem *parent = nullptr);

    // Width over height of the content; the layout shapes the cell's thumbnail after it.
    virtual double gridAspectRatio() const { return 1.0; }
    virtual QPixmap gridDragThumbnail(int size);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // True while the grid's zoom is changing: draw with fast scaling meanwhile.
    virtual bool needsFastScale() const;

    // The index of the container the cell sits in now, -1 outside a grid.
    int index() const;
    GridContainerGraphics *gridContainer() const;
    void gridDoLayout();

    GridGraphics *grid() const { return mGrid; }
    int createdIndex() const { return mIndex; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // The area the cell's pixmap covers, recorded by the cells that draw one.
    QRectF mPixmapRect;

private:
    GridGraphics *mGrid = nullptr;
    int mIndex = -1;
};
