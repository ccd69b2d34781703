/*
 * Draws a round handle of a red-eye area and passes mouse moves, together with its point id, to
 * that area's item, which does the resizing. The fill follows the selected state of the area's
 * item, not of the handle.
 */
#include "view/actors/RedEyeRemovalPicker.h"

#include "app/UserDefault.h"
#include "view/actors/RedEyeRemovalGraphics.h"

#include <QPainter>

namespace {
constexpr double kPickerSize = 9.0;
}

RedEyeRemovalPicker::RedEyeRemovalPicker(unsigned pointId, RedEyeRemovalGraphics* graphics)
    : QGraphicsItem(graphics)
    , mPointId(pointId)
    , mGraphics(graphics)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    // A movable item accepts the press and becomes the mouse grabber; without that no move events
    // would arrive here.
    setFlag(QGraphicsItem::ItemIsMovable, true);
}

QRectF RedEyeRemovalPicker::boundingRect() const
{
    // Centred on the origin, so that the position set by the area is the middle of the circle.
    return QRectF(-kPickerSize / 2.0, -kPickerSize / 2.0, kPickerSize, kPickerSize);
}

void RedEyeRemovalPicker::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const bool selected = mGraphics && mGraphics->isSelected();
    painter->setBrush(selected ? UserDefault::selectionColor() : QColor(0x00, 0x00, 0xFF));
    painter->setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1.0));
    painter->drawEllipse(boundingRect());
}

void RedEyeRemovalPicker::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The handle stays where the area puts it; the item's own move is not used.
    if (mGraphics)
        mGraphics->handlePickerMouseMove(mPointId, event);
}
