#include "widgets/toolkit/GridDelegateItem.h"

#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QPainter>

GridDelegateItem::GridDelegateItem(int index, GridGraphics *grid, QGraphicsItem *parent)
    : QObject(grid)
    , QGraphicsRectItem(parent)
    , mGrid(grid)
    , mIndex(index)
{
    // Presses go to the frame around the cell, which knows the selection rules.
    setAcceptedMouseButtons(Qt::NoButton);
}

QPixmap GridDelegateItem::gridDragThumbnail(int size)
{
    (void)size;
    return QPixmap();
}

void GridDelegateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    painter->setPen(QColor(QStringLiteral("#1e1e1e")));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect());
}

QVariant GridDelegateItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // A child may reach outside the container, which then no longer vouches for its children.
    if (change == ItemChildAddedChange) {
        if (GridContainerGraphics *container = gridContainer())
            container->setFlag(QGraphicsItem::ItemContainsChildrenInShape, false);
    }
    return QGraphicsRectItem::itemChange(change, value);
}

bool GridDelegateItem::needsFastScale() const
{
    return mGrid && mGrid->fastScale();
}

GridContainerGraphics *GridDelegateItem::gridContainer() const
{
    // The cell lies in the container's frame.
    QGraphicsItem *frame = parentItem();
    return frame ? dynamic_cast<GridContainerGraphics *>(frame->parentItem()) : nullptr;
}

int GridDelegateItem::index() const
{
    const GridContainerGraphics *container = gridContainer();
    return container ? container->index() : -1;
}

void GridDelegateItem::gridDoLayout()
{
    if (mGrid)
        mGrid->softRefresh(true);
}
