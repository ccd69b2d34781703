/*
 * Draws a right-pointing block arrow from one relative control point: init adds the default,
 * validateControlPoint limits a point in absolute units, and recreatePainterPath scales the stored
 * one to the item's size.
 */
#include "text/ArrowPath.h"

#include <QPolygonF>

#include <algorithm>

ArrowPath::ArrowPath(QObject* parent)
    : ShapePath(parent)
{
}

ArrowPath::~ArrowPath() = default;

QPointF ArrowPath::defaultControlPoint()
{
    return QPointF(0.5, 0.3);
}

void ArrowPath::init()
{
    ShapePath::init();
    mControlPoints.append(defaultControlPoint());
}

QPointF ArrowPath::validateControlPoint(unsigned int index, const QPointF& point) const
{
    if (index != 0)
        return point;
    // Relative x within [0, 1] and y within [0, 0.5], here in absolute units.
    const double width = std::max(0.0, mSize.width());
    // Beyond half the height the shaft's edges would cross. The max keeps a negative size from
    // putting std::clamp's upper bound below its lower one, which is undefined.
    const double halfHeight = std::max(0.0, mSize.height() / 2.0);
    return QPointF(std::clamp(point.x(), 0.0, width), std::clamp(point.y(), 0.0, halfHeight));
}

QPainterPath ArrowPath::recreatePainterPath()
{
    const double w = mSize.width();
    const double h = mSize.height();
    const QPointF relative = firstControlPoint(defaultControlPoint());
    const double px = relative.x() * w;
    const double py = relative.y() * h;
    // At 100 by 40 with (0.5, 0.3), px is 50 and py 12: the shaft spans y 12 to 28 and the tip is
    // at (100, 20).
    const QPolygonF polygon{QPointF(0, py),     QPointF(px, py),     QPointF(px, 0), QPointF(w, h / 2.0),
                            QPointF(px, h),     QPointF(px, h - py), QPointF(0, h - py), QPointF(0, py)};
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}
