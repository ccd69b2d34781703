/*
 * Traces the ellipse that touches the sides of a rectangle at (0, 0) sized mSize.
 */
#include "text/EllipsePath.h"

EllipsePath::EllipsePath(QObject* parent)
    : ShapePath(parent)
{
}

EllipsePath::~EllipsePath() = default;

QPainterPath EllipsePath::recreatePainterPath()
{
    QPainterPath path;
    path.addEllipse(QRectF(QPointF(0, 0), mSize));
    return path;
}
