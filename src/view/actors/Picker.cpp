/*
 * Draws a square drag handle centred on its own origin and forwards mouse drags on it to the view
 * of the box it belongs to. That view is held through a guarded pointer, so painting and dragging
 * both check it first. Subclasses can replace the outline colour through brush(), while the square
 * and the drag path stay here.
 */
#include "view/actors/Picker.h"

#include "app/ApplicationDefault.h"
#include "model/page/Item.h"
#include "view/items/ItemGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

Picker::Picker(ItemGraphics* itemView, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , mItemView(itemView)
{
    // The square is then measured in screen units around the handle's position, so the radius
    // needs no division by the zoom.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    // Movable, so that a press makes the handle the mouse grabber.
    setFlag(QGraphicsItem::ItemIsMovable, true);
}

Picker::~Picker() = default;

ItemGraphics* Picker::itemGraphics() const
{
    return mItemView;
}

QRectF Picker::boundingRect() const
{
    const double radius = ApplicationDefault::pickerItemRadius();
    return QRectF(-radius, -radius, 2.0 * radius, 2.0 * radius);
}

QBrush Picker::brush() const
{
    return QBrush(QColor(0x4A, 0xB4, 0xFB));
}

void Picker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The handle ignores transformations, so it takes the box's turn here.
    const Item* item = mItemView ? mItemView->item() : nullptr;
    const QRectF bounds = boundingRect();
    QPainterPath path;
    path.addRect(bounds);
    if (item) {
        QTransform turn;
        // Qt applies the last of these calls first: the centre goes to the origin, the turn
        // happens there, and the centre goes back.
        turn.translate(bounds.center().x(), bounds.center().y());
        turn.rotate(item->rotation());
        turn.translate(-bounds.center().x(), -bounds.center().y());
        path = turn.map(path);
    }
    painter->fillPath(path, QColor(0xFF, 0xFF, 0xFF));
    painter->setPen(QPen(brush(), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawPath(path);
}

void Picker::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The handle itself stays where the frame puts it.
    if (mItemView)
        mItemView->handleMouseMoveGeometryChange(this, event);
    else
        event->ignore();
}
