/*
 * Draws a rectangle whose corners share one radius, kept as a fraction of the width and turned
 * back into a length when the path is rebuilt.
 */
#include "text/RoundedRectPath.h"

#include <algorithm>

RoundedRectPath::RoundedRectPath(QObject* parent)
    : ShapePath(parent)
{
}

RoundedRectPath::~RoundedRectPath() = default;

QPointF RoundedRectPath::defaultControlPoint()
{
    return QPointF(0.05, 0);
}

void RoundedRectPath::init()
{
    ShapePath::init();
    mControlPoints.append(defaultControlPoint());
}

QPointF RoundedRectPath::validateControlPoint(unsigned int index, const QPointF& point) const
{
    if (index != 0)
        return point;
    // A 200 by 100 item allows 50 at most; the outer max keeps clamp's bounds in order for
    // negative sizes.
    const double maximum = std::max(0.0, std::min(mSize.width(), mSize.height()) / 2.0);
    return QPointF(std::clamp(point.x(), 0.0, maximum), 0.0);
}

QPainterPath RoundedRectPath::recreatePainterPath()
{
    const double radius = mSize.width() * firstControlPoint(defaultControlPoint()).x();
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), mSize), radius, radius, Qt::AbsoluteSize);
    return path;
}
