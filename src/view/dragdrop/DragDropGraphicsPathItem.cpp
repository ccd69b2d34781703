/*
 * Draws a path, either plain or on a white oval that sticks out around it. One flag decides this,
 * and the bounding rectangle, the shape and the painting read it, so that the oval's extent, hit
 * area and picture agree. The shape is built from the bounding rectangle, and painting fills that
 * same shape before the base class draws the path on top.
 */
#include "view/dragdrop/DragDropGraphicsPathItem.h"

#include <QPainter>

DragDropGraphicsPathItem::DragDropGraphicsPathItem(const QPainterPath& path, double deviceScale,
                                                   QGraphicsItem* parent)
    : QGraphicsPathItem(path, parent)
{
    Q_UNUSED(deviceScale)
}

DragDropGraphicsPathItem::~DragDropGraphicsPathItem() = default;

void DragDropGraphicsPathItem::setDrawBackground(bool on)
{
    if (on == mDrawBackground)
        return;
    // Has to come before the flag changes, because boundingRect() depends on the flag and the
    // scene must drop the old rectangle first.
    prepareGeometryChange();
    mDrawBackground = on;
    update();
}

QRectF DragDropGraphicsPathItem::boundingRect() const
{
    const QRectF bounds = QGraphicsPathItem::boundingRect();
    if (!mDrawBackground)
        return bounds;
    // The same margin on every side, from the width, so a square symbol gets a circle.
    const double margin = bounds.width() * 0.3;
    return bounds.adjusted(-margin, -margin, margin, margin);
}

QPainterPath DragDropGraphicsPathItem::shape() const
{
    if (!mDrawBackground)
        return QGraphicsPathItem::shape();
    const QRectF bounds = boundingRect();
    QPainterPath oval;
    // Bounds of 20 by 20 have grown to 32 by 32 here, so both radii are 16.
    oval.addRoundedRect(bounds, bounds.width() / 2.0, bounds.height() / 2.0, Qt::AbsoluteSize);
    return oval;
}

void DragDropGraphicsPathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (mDrawBackground) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawPath(shape());
        painter->restore();
    }
    QGraphicsPathItem::paint(painter, option, widget);
}
