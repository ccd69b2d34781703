/*
 * Changes a rectangle by a handle or a displacement while keeping it within its constraints.
 * change hands the request to resize, scaleTo or move, which alter the rectangle in place and
 * return flags for the limits that interfered; 0 means none did. tryChange runs the same path on a
 * copy, so a caller can ask first. Handles are bit sets of sides plus Center, and the static
 * helpers turn them into points, opposite handles and the lines between them.
 */
#include "edit/RectExtended.h"

#include "edit/BoundsChecker.h"
#include "edit/GeometryChangeAction.h"

#include <QtMath>

namespace {

int sign(double value)
{
    return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0);
}

double distance(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length();
}

// Where a target outside an edge is taken back to: its foot on the edge, or the edge's nearer end
// when the foot misses the edge. False for an edge of no length.
bool edgeCandidate(const QPointF& from, const QPointF& to, const QPointF& target, QPointF* candidate)
{
    const QLineF edge(from, to);
    const QPointF e = to - from;
    // This runs square to the edge, has the edge's length and ends at the target. For the edge (0,
    // 0) to (100, 0) and the target (30, -10) it goes from (30, 90) to (30, -10), and the foot is
    // (30, 0). For the target (130, -10) the foot (130, 0) lies past the edge, so the end (100, 0)
    // is taken.
    const QLineF across(target - QPointF(e.y(), -e.x()), target);
    QPointF foot;
    const QLineF::IntersectionType type = across.intersects(edge, &foot);
    if (type == QLineF::NoIntersection)
        return false;
    if (type == QLineF::BoundedIntersection)
        *candidate = foot;
    else
        *candidate = distance(foot, from) < distance(foot, to) ? from : to;
    return true;
}

} // namespace

RectExtended::RectExtended(const QRectF& rect, const GeometryChangeConstraints& constraints)
    : QRectF(rect)
    , innerBounds(constraints.innerBounds)
    , centerArea(constraints.centerArea)
    , minimumHeight(constraints.minimumHeight)
    , minimumWidth(constraints.minimumWidth)
{
}

QPointF RectExtended::point(const QRectF& rect, unsigned pointId)
{
    double x = 0.0;
    // A side bit wins over Center, which fills only the axis without one: Left | Center is the
    // middle of the left edge. An axis with no bit at all stays 0.
    if (pointId & Left)
        x = rect.left();
    else if (pointId & Right)
        x = rect.right();
    else if (pointId & Center)
        x = rect.center().x();
    double y = 0.0;
    if (pointId & Top)
        y = rect.top();
    else if (pointId & Bottom)
        y = rect.bottom();
    else if (pointId & Center)
        y = rect.center().y();
    return QPointF(x, y);
}

unsigned RectExtended::oppositeRectPoint(unsigned pointId)
{
    // The two calls touch different bits, so their order does not matter. Center alone is its own
    // opposite, which gives it a handle line of no length.
    return vericalOppositeRectPoint(horizontalOppositeRectPoint(pointId));
}

unsigned RectExtended::horizontalOppositeRectPoint(unsigned pointId)
{
    unsigned result = pointId & ~unsigned(Left | Right);
    if (pointId & Left)
        result |= Right;
    if (pointId & Right)
        result |= Left;
    return result;
}

unsigned RectExtended::vericalOppositeRectPoint(unsigned pointId)
{
    unsigned result = pointId & ~unsigned(Top | Bottom);
    if (pointId & Top)
        result |= Bottom;
    if (pointId & Bottom)
        result |= Top;
    return result;
}

unsigned RectExtended::nextClockWiseRectPoint(unsigned pointId)
{
    // The eight handles form a ring in which corners and edge centres alternate; an id outside it,
    // such as 16, comes back unchanged.
    switch (pointId) {
    case 3: return 18;
    case 18: return 6;
    case 6: return 20;
    case 20: return 12;
    case 12: return 24;
    case 24: return 9;
    case 9: return 17;
    case 17: return 3;
    default: return pointId;
    }
}

QLineF RectExtended::handleLine(const QRectF& rect, unsigned pointId)
{
    return QLineF(point(rect, pointId), point(rect, oppositeRectPoint(pointId)));
}

QRectF RectExtended::scale(const QRectF& rect, unsigned pointId, double factor)
{
    // The point opposite the handle stays put. A 100 by 50 box at (10, 20) scaled by 0.8 at Left |
    // Top becomes 80 by 40; gx is -20 and gy -10, so the corner moves to (30, 30) and the far
    // corner remains (110, 70).
    const QSizeF size = rect.size() * factor;
    const double gx = size.width() - rect.width();
    const double gy = size.height() - rect.height();
    double dx = (pointId & Left) ? -gx : 0.0;
    double dy = (pointId & Top) ? -gy : 0.0;
    if (pointId == Center) {
        dx = -gx / 2.0;
        dy = -gy / 2.0;
    } else if (pointId & Center) {
        // Edge-centre handles keep the centre along their edge.
        if (pointId & (Top | Bottom))
            dx = -gx / 2.0;
        if (pointId & (Left | Right))
            dy = -gy / 2.0;
    }
    return QRectF(rect.topLeft() + QPointF(dx, dy), size);
}

unsigned RectExtended::change(unsigned action, unsigned pointId, const QPointF& point)
{
    // Another action leaves the rectangle alone and returns 0, the same value as a change that met
    // no limit.
    if (action != GeometryChangeResize && action != GeometryChangeScale && action != GeometryChangeMove)
        return 0;
    switch (action) {
    case GeometryChangeResize:
        return resize(pointId, point);
    case GeometryChangeScale:
        return scaleTo(pointId, point);
    default:
        return move(point);
    }
}

bool RectExtended::tryChange(unsigned action, unsigned pointId, const QPointF& point) const
{
    RectExtended copy(*this);
    // The copy carries the constraints along, and a single flag is enough to refuse the change.
    return copy.change(action, pointId, point) == 0;
}

unsigned RectExtended::resize(unsigned pointId, const QPointF& point)
{
    unsigned result = 0;
    if (pointId & Left) {
        const double right = this->right();
        // setLeft leaves the right edge in place, so a point beyond it makes the width negative
        // and the minimum catches that too. With edges at 10 and 110, a minimum of 20 and a point
        // at x = 105, the width would be 5; the left edge goes to 90 instead.
        setLeft(point.x());
        if (width() < minimumWidth) {
            setLeft(right - minimumWidth);
            setWidth(minimumWidth);
            result |= HeldMinimumWidth;
        }
    } else if (pointId & Right) {
        setWidth(point.x() - x());
        if (width() < minimumWidth) {
            setWidth(minimumWidth);
            result |= HeldMinimumWidth;
        }
    }
    if (pointId & Top) {
        const double bottom = this->bottom();
        setTop(point.y());
        if (height() < minimumHeight) {
            setTop(bottom - minimumHeight);
            setHeight(minimumHeight);
            result |= HeldMinimumHeight;
        }
    } else if (pointId & Bottom) {
        setHeight(point.y() - y());
        if (height() < minimumHeight) {
            setHeight(minimumHeight);
            result |= HeldMinimumHeight;
        }
    }
    return result;
}

unsigned RectExtended::scaleTo(unsigned pointId, const QPointF& point)
{
    const QLineF line = handleLine(*this, pointId);
    const double length = line.length();
    // The factor divides by these; a NaN would travel into the drag's geometry.
    if (!(length > 0.0) || !(width() > 0.0) || !(height() > 0.0))
        return NothingToDo;
    const QPointF grabbed = line.p1();
    const QPointF opposite = line.p2();
    // The pointer need not be on the handle's line: its perpendicular foot there counts. For a
    // handle line from (0, 25) to (100, 25), a pointer at (20, 60) counts as (20, 25), and the
    // factor is 80 / 100 = 0.8.
    const QLineF perpendicular(point, point + QPointF(line.dy(), -line.dx()));
    QPointF crossing;
    if (line.intersects(perpendicular, &crossing) == QLineF::NoIntersection)
        return NothingToDo;
    double factor = QLineF(crossing, opposite).length() / length;
    // A length has no sign, so a pointer dragged past the opposite point would make the box grow
    // again. The factor 0 lets the minimum size take over there.
    if (sign(opposite.x() - crossing.x()) != sign(opposite.x() - grabbed.x())
        || sign(opposite.y() - crossing.y()) != sign(opposite.y() - grabbed.y()))
        factor = 0.0;
    unsigned result = 0;
    // The factor is only ever raised, so the height test cannot undo the width's minimum. A 100 by
    // 50 box with minimums of 20 and a factor of 0.1 gets 0.2 for the width, then 0.4 for the
    // height, and ends as 40 by 20.
    if (factor * width() < minimumWidth) {
        factor = minimumWidth / width();
        result |= HeldMinimumWidth;
    }
    if (height() * factor < minimumHeight) {
        factor = minimumHeight / height();
        result |= HeldMinimumHeight;
    }
    const QRectF scaled = scale(*this, pointId, factor);
    setRect(scaled.x(), scaled.y(), scaled.width(), scaled.height());
    return result;
}

unsigned RectExtended::move(const QPointF& displacement)
{
    if (displacement == QPointF(0.0, 0.0))
        return NothingToDo;
    unsigned result = 0;
    QPointF d = displacement;
    if (!centerArea.isEmpty()) {
        const QPointF c = center();
        const QPointF t = c + d;
        // The constraint concerns the centre alone; the box's edges may reach outside the area.
        if (!centerArea.containsPoint(t, Qt::WindingFill)) {
            result |= CenterReplaced;
            const QLineF path(c, t);
            bool crossed = false;
            bool found = false;
            QPointF best;
            // Edges are pairs of consecutive points, so a closing edge takes part only if the last
            // point repeats the first.
            for (int i = 1; i < centerArea.size() && !crossed; ++i) {
                const QPointF from = centerArea.at(i - 1);
                const QPointF to = centerArea.at(i);
                QPointF candidate;
                if (!edgeCandidate(from, to, t, &candidate))
                    continue;
                // The first edge the centre's path crosses settles the matter; until then the
                // candidate nearest to the present centre is kept. The candidate is the target's
                // foot, not the crossing, so the box slides along the edge: from (20, 30) towards
                // (50, -10) over an edge on y = 0, the centre goes to (50, 0).
                if (path.intersects(QLineF(from, to), nullptr) == QLineF::BoundedIntersection) {
                    best = candidate;
                    found = crossed = true;
                } else if (!found || distance(candidate, c) < distance(best, c)) {
                    best = candidate;
                    found = true;
                }
            }
            if (found)
                d = best - c;
        }
    }
    // The covered area is checked against the displacement as asked for.
    BoundsChecker checker{*this, displacement, innerBounds.boundingRect(), QPointF()};
    // When the bounds limit the move, the checker's displacement replaces d, including any centre
    // correction made above.
    if (checker.checkInnerBoundsMove()) {
        translate(checker.allowed);
        result |= InnerBoundsLimited;
    } else {
        translate(d);
    }
    return result;
}
