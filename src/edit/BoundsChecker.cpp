/*
 * Shortens a wanted displacement, axis by axis, so that the moving rectangle does not uncover the
 * part of the inner one it covers at the start.
 */
#include "edit/BoundsChecker.h"

#include <algorithm>

bool BoundsChecker::checkInnerBoundsMove()
{
    allowed = displacement;
    if (displacement == QPointF(0.0, 0.0) || !(inner.width() > 0.0) || !(inner.height() > 0.0))
        return false;

    // Only the part of inner that outer covers now has to stay covered.
    if (inner.left() < outer.left())
        inner.setLeft(outer.left());
    if (inner.top() < outer.top())
        inner.setTop(outer.top());
    if (inner.right() > outer.right())
        inner.setRight(outer.right());
    if (inner.bottom() > outer.bottom())
        inner.setBottom(outer.bottom());

    // Moving left brings outer's right edge towards inner's, so the gap between them is the limit:
    // with right edges at 100 and 80, a dx of -30 becomes -20.
    double dx = displacement.x();
    if (dx < 0.0)
        dx = std::max(dx, inner.right() - outer.right());
    else if (dx > 0.0)
        dx = std::min(dx, inner.left() - outer.left());
    double dy = displacement.y();
    if (dy < 0.0)
        dy = std::max(dy, inner.bottom() - outer.bottom());
    else if (dy > 0.0)
        dy = std::min(dy, inner.top() - outer.top());

    if (dx == displacement.x() && dy == displacement.y())
        return false;
    allowed = QPointF(dx, dy);
    return true;
}
