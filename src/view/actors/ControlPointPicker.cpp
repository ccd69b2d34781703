/*
 * Paints a yellow ellipse with a red outline one unit wide inside the picker's bounding rectangle,
 * and carries the point index it was constructed with.
 */
#include "view/actors/ControlPointPicker.h"

#include <QPainter>

ControlPointPicker::ControlPointPicker(unsigned pointIndex, ItemGraphics* itemView, QGraphicsItem* parent)
    : Picker(itemView, parent)
    , mPointIndex(pointIndex)
{
}

QBrush ControlPointPicker::brush() const
{
    return QBrush(QColor(0xFF, 0xFF, 0x00));
}

void ControlPointPicker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setBrush(brush());
    painter->setPen(QPen(QColor(0xFF, 0x00, 0x00), 1.0));
    painter->drawEllipse(boundingRect());
}
