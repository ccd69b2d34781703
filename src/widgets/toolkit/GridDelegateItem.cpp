#include "widgets/toolkit/GridDelegateItem.h"

#include "app/ApplicationDefault.h"

#include <QPainter>

GridDelegateItem::GridDelegateItem(int index, GridGraphics *grid, QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , mIndex(index)
    , mGrid(grid)
{
    // Presses pass through to the grid, which knows the selection rules.
    setAcceptedMouseButtons(Qt::NoButton);
}

void GridDelegateItem::setGridSelected(bool selected)
{
    if (mGridSelected == selected)
        return;
    mGridSelected = selected;
    update();
}

// The placeholder of a cell without picture, and the selection frame.
void GridDelegateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    painter->fillRect(rect(), QColor(0xe6, 0xe6, 0xe6));
    paintSelection(painter);
}

void GridDelegateItem::paintSelection(QPainter *painter) const
{
    if (mGridSelected) {
        painter->save();
        painter->setPen(QPen(ApplicationDefault::highlightColor(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect().adjusted(1, 1, -1, -1));
        painter->restore();
    }
}
