/*
 * The getters return what these setters stored, so a direct setRect() or setPos() does not show in
 * them.
 */
#include "view/items/CustomGraphicsRectItem.h"

CustomGraphicsRectItem::CustomGraphicsRectItem(QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
}

void CustomGraphicsRectItem::setCustomRect(const QRectF &rect)
{
    mCustomRect = rect;
    setRect(rect);
}

void CustomGraphicsRectItem::setCustomPos(const QPointF &pos)
{
    mCustomPos = pos;
    setPos(pos);
}
