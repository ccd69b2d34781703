/*
 * Shows a red-eye area as a dashed ellipse over its parent item and turns drags on the ellipse or
 * its handles into changes of the area's rectangle. The rectangle is kept in fractions of the
 * parent's size: triggerGeometryChange() goes from fractions to coordinates, changeRect() from
 * coordinates back to fractions. A drag runs from a mouse move through handlePickerMouseMove() and
 * changeRect() into the model, after which the ellipse and its handles are placed again.
 */
#include "view/actors/RedEyeRemovalGraphics.h"

#include "edit/GeometryChangeAction.h"
#include "edit/GeometryChangeConstraints.h"
#include "edit/RectExtended.h"
#include "model/ImageEffects/RedEye.h"
#include "view/actors/RedEyeRemovalPicker.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {
// A fraction of the parent's size: over a preview 800 wide, the limit comes to 8.
constexpr double kMinimumRelativeSize = 0.01;
}

RedEyeRemovalGraphics::RedEyeRemovalGraphics(RedEye* eye, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mEye(eye)
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // As child items the handles move with the ellipse and are deleted with it.
    for (unsigned pointId : {3u, 6u, 9u, 12u})
        mPickers.append(new RedEyeRemovalPicker(pointId, this));
    triggerGeometryChange();
}

RedEyeRemovalGraphics::~RedEyeRemovalGraphics() = default;

QSizeF RedEyeRemovalGraphics::parentSize() const
{
    return parentItem() ? parentItem()->boundingRect().size() : QSizeF();
}

void RedEyeRemovalGraphics::triggerGeometryChange()
{
    if (!parentItem() || !mEye)
        return;
    const QSizeF size = parentSize();
    const QRectF eye = mEye->eyeRect();
    // With a parent of 800 by 600 and a rectangle starting at (0.25, 0.5), the ellipse's origin
    // lands at (200, 300).
    setPos(size.width() * eye.x(), size.height() * eye.y());
    prepareGeometryChange();
    const QRectF bounds = boundingRect();
    for (RedEyeRemovalPicker* picker : mPickers)
        picker->setPos(RectExtended::point(bounds, picker->pointId()));
}

void RedEyeRemovalGraphics::changeRect(unsigned pointId, QPointF delta)
{
    const QSizeF size = parentSize();
    // Without an area to relate to, a step has no relative size.
    if (!mEye || size.width() <= 0.0 || size.height() <= 0.0)
        return;
    const QPointF relative(delta.x() / size.width(), delta.y() / size.height());
    const QRectF current = mEye->eyeRect();
    GeometryChangeConstraints constraints;
    constraints.minimumWidth = kMinimumRelativeSize;
    constraints.minimumHeight = kMinimumRelativeSize;
    RectExtended rect(current, constraints);
    // A move takes the step itself, a resize the new place of the dragged point, so there the step
    // is added to the point's present place.
    if (pointId == RectExtended::Center)
        rect.change(GeometryChangeMove, pointId, relative);
    else
        rect.change(GeometryChangeResize, pointId, RectExtended::point(current, pointId) + relative);
    const QRectF changed = rect;
    // When the limits swallow the whole step, the model is not written and nothing is placed anew.
    if (changed == current)
        return;
    mEye->setEyeRect(changed);
    triggerGeometryChange();
}

void RedEyeRemovalGraphics::handlePickerMouseMove(unsigned pointId, QGraphicsSceneMouseEvent* event)
{
    // Both positions go through the same mapping, so the item's own position cancels out and only
    // the step remains.
    const QPointF last = mapFromScene(event->lastScenePos());
    const QPointF current = mapFromScene(event->scenePos());
    changeRect(pointId, current - last);
}

QRectF RedEyeRemovalGraphics::boundingRect() const
{
    if (!parentItem() || !mEye)
        return QRectF();
    const QSizeF size = parentSize();
    const QRectF eye = mEye->eyeRect();
    return QRectF(0.0, 0.0, size.width() * eye.width(), size.height() * eye.height());
}

QPainterPath RedEyeRemovalGraphics::shape() const
{
    QPainterPath path;
    // Hit testing and painting share this ellipse, so a press in a corner of the bounding
    // rectangle misses the area.
    path.addEllipse(boundingRect());
    return path;
}

void RedEyeRemovalGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    QPen pen(QColor(0xFF, 0xFF, 0xFF), 1.0, Qt::DashLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape());
}

// The base class is not called: its movable handling would shift the item as well, beside the move
// made through the model.
void RedEyeRemovalGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    handlePickerMouseMove(RectExtended::Center, event);
}

QVariant RedEyeRemovalGraphics::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        // The handles are separate items that take their colour from this item's selected state,
        // so they need a repaint of their own.
        for (RedEyeRemovalPicker* picker : mPickers)
            picker->update();
        emit selectionChanged();
    }
    return QGraphicsObject::itemChange(change, value);
}
