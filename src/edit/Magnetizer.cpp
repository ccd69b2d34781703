/*
 * Pulls a box that is being moved, resized or scaled onto snap lines. For each step
 * calculateMagnets derives lines from the box, testCandidates crosses them with the magnets'
 * mapped lines and keeps the nearest crossing the rectangle accepts, and apply carries it out on
 * the caller's rectangle. Moves and corner resizes snap by points and may then take a second line
 * across the first; edge resizes and scales snap by lines and take one at most. The outcome is
 * stored in the owned MagnetDefinition and lasts until the next step clears it.
 */
#include "edit/Magnetizer.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "edit/GeometryChangeAction.h"
#include "edit/RectExtended.h"
#include "view/items/ItemGraphics.h"

namespace {

// The points a moved box snaps by, in the order they are tried.
constexpr unsigned kMovePoints[] = {3, 6, 12, 9, 16};

bool isCorner(unsigned pointId)
{
    return pointId == 3 || pointId == 6 || pointId == 9 || pointId == 12;
}

} // namespace

Magnetizer::Magnetizer(ItemGraphics* itemGraphics)
    : mItemGraphics(itemGraphics)
    , mDefinition(std::make_unique<MagnetDefinition>(itemGraphics))
{
    if (itemGraphics)
        itemGraphics->setupMagnetDefinition(mDefinition.get());
}

Magnetizer::~Magnetizer() = default;

ItemGraphics* Magnetizer::itemGraphics() const
{
    return mItemGraphics.data();
}

bool Magnetizer::snapsByPoints(unsigned pointId, unsigned action)
{
    // A move or a corner resize is free on both axes and can satisfy two lines at once. An edge
    // resize or a scale has one degree of freedom, which a single line uses up.
    return action == GeometryChangeMove || (action == GeometryChangeResize && isCorner(pointId));
}

Magnetizer::SnapPoints Magnetizer::snapPoints(const MagnetDefinition::MagnetCalculationContext& context)
{
    SnapPoints points;
    if (context.action == GeometryChangeMove) {
        // On equal distances testCandidates keeps the earlier candidate, so this order decides
        // ties. The point id in the context plays no part in a move.
        for (unsigned id : kMovePoints)
            points.append({RectExtended::point(*context.rect, id), id});
    } else {
        points.append({RectExtended::point(*context.rect, context.pointId), context.pointId});
    }
    return points;
}

void Magnetizer::itemLinesForPointIntersection(const QLineF& magnetLine, const SnapPoints& points, ItemLines& lines)
{
    // The caller reuses one array for all magnets, so the lines made for the previous one have to
    // go first.
    lines.clear();
    for (const SnapPoint& point : points)
        lines.append({perpendicularThroughPoint(point.point, magnetLine), point.pointId});
}

Magnetizer::ItemLines
Magnetizer::itemLinesForLineIntersection(const MagnetDefinition::MagnetCalculationContext& context)
{
    const QRectF& rect = *context.rect;
    const unsigned id = context.pointId;
    const auto line = [&rect, id](unsigned from, unsigned to) {
        return ItemLine{QLineF(RectExtended::point(rect, from), RectExtended::point(rect, to)), id};
    };
    ItemLines lines;
    if (context.action == GeometryChangeScale) {
        lines.append({RectExtended::handleLine(rect, id), id});
        // An edge-centre handle also moves the corners beside it towards the opposite centre.
        switch (id) {
        // A crossing on a corner's line still suits scaleTo, which projects it onto the handle's
        // own line. For a box from (0, 0) to (100, 50) grabbed at (0, 25), the line from (0, 0) to
        // (100, 25) meets x = 20 at (20, 5). That projects to (20, 25), a factor of 0.8, and the
        // scaled corner lands on (20, 5).
        case 17: lines << line(3, 20) << line(9, 20); break;
        case 18: lines << line(3, 24) << line(6, 24); break;
        case 20: lines << line(6, 17) << line(12, 17); break;
        case 24: lines << line(9, 18) << line(12, 18); break;
        default: break;
        }
    } else if (context.action == GeometryChangeResize) {
        switch (id) {
        // The lines start on the grabbed edge because testCandidates measures from a line's start.
        // The three are parallel: a magnet square to them is equally far from each, so the first
        // is kept, and a magnet parallel to them gives no crossing.
        case 17: lines << line(3, 6) << line(17, 20) << line(9, 12); break;
        case 20: lines << line(6, 3) << line(20, 17) << line(12, 9); break;
        case 18: lines << line(3, 9) << line(18, 24) << line(6, 12); break;
        case 24: lines << line(9, 3) << line(24, 18) << line(12, 6); break;
        // Corners do not get here, since snapsByPoints sends their resize the other way. An empty
        // list makes calculateMagnets return without a snap.
        default: break;
        }
    }
    return lines;
}

Magnetizer::ItemLines Magnetizer::itemLinesAlong(const QLineF& magnetLine, const SnapPoints& points)
{
    // Only the direction matters, not the length, as crossings beyond a line's ends count too.
    const QPointF direction = magnetLine.p2() - magnetLine.p1();
    ItemLines lines;
    for (const SnapPoint& point : points)
        lines.append({QLineF(point.point, point.point + direction), point.pointId});
    return lines;
}

void Magnetizer::findBestMagnetPointIntersect(MagnetDefinition::Magnet* magnet, const ItemLines& itemLines,
                                              const MagnetDefinition::MagnetCalculationContext& context,
                                              Snap& best) const
{
    testCandidates(magnet, itemLines, true, context, best);
}

void Magnetizer::findBestMagnet(MagnetDefinition::Magnet* magnet, const ItemLines& itemLines,
                                const MagnetDefinition::MagnetCalculationContext& context, Snap& best) const
{
    testCandidates(magnet, itemLines, false, context, best);
}

void Magnetizer::testCandidates(MagnetDefinition::Magnet* magnet, const ItemLines& itemLines, bool pointIntersect,
                                const MagnetDefinition::MagnetCalculationContext& context, Snap& best) const
{
    // In this mode the nearest line wins however far away it is; otherwise the distance must be
    // strictly below the range.
    const bool anyDistance = mDefinition->magnetMode() == DataTypes::MagnetGrid;
    const double range = mDefinition->range();
    for (const ItemLine& itemLine : itemLines) {
        QPointF crossing;
        // Only parallel lines and lines of no length drop out here. A crossing beyond the ends of
        // either segment is accepted, so a magnet attracts along its infinite extension.
        if (magnet->mappedLine.intersects(itemLine.line, &crossing) == QLineF::NoIntersection)
            continue;
        const double distance = QLineF(crossing, itemLine.line.p1()).length();
        if (!anyDistance && !(distance < range))
            continue;
        if (best && !(distance < best->distance))
            continue;
        const bool moves = pointIntersect && context.action == GeometryChangeMove;
        // A move is passed on as a displacement, the other changes as a target point. If the point
        // (100, 40) meets a vertical magnet at x = 103, the crossing is (103, 40), the distance 3
        // and the displacement (3, 0).
        const QPointF vector = moves ? crossing - RectExtended::point(*context.rect, itemLine.pointId) : crossing;
        const unsigned pointId = pointIntersect ? itemLine.pointId : context.pointId;
        // A point already on the line needs no move: the nearest snap there is, not a failed one.
        const bool alreadyThere = moves && vector == QPointF(0.0, 0.0);
        // A line that the rectangle's limits keep it from reaching is dropped, so a farther one
        // within reach can still win. The distance tests come first, so the rectangle is copied
        // only for candidates that would replace the best.
        if (!alreadyThere && !context.rect->tryChange(context.action, pointId, vector))
            continue;
        if (!best)
            best = std::make_unique<MagnetDefinition::SnappedMagnet>();
        best->magnet = magnet;
        best->point = crossing;
        best->distance = distance;
        best->itemLine = itemLine.line;
        best->pointIntersect = pointIntersect;
        best->pointId = pointIntersect ? itemLine.pointId : 0;
        best->changeVector = pointIntersect ? vector : QPointF();
    }
}

void Magnetizer::apply(const MagnetDefinition::SnappedMagnet& snap,
                       const MagnetDefinition::MagnetCalculationContext& context)
{
    // The result of change can be ignored: testCandidates tried the same change on a copy of the
    // rectangle in this state, except for a zero displacement, which moves nothing.
    if (snap.pointIntersect)
        context.rect->change(context.action, snap.pointId, snap.changeVector);
    else
        context.rect->change(context.action, context.pointId, snap.point);
}

MagnetDefinition* Magnetizer::calculateMagnets(RectExtended* rect, unsigned pointId, unsigned action)
{
    // Clearing comes before the early returns, so that none of them reports a snap of the previous
    // step.
    mDefinition->clearMagnetism();
    if (mDefinition->magnetMode() == DataTypes::MagnetGrid && !UserDefault::useMagnetism())
        return mDefinition.get();
    if (!rect)
        return mDefinition.get();
    const MagnetDefinition::MagnetCalculationContext context{rect, pointId, action};
    const bool byPoints = snapsByPoints(pointId, action);

    Snap best;
    const QList<MagnetDefinition::Magnet*> magnets = mDefinition->magneticLines(255);
    if (byPoints) {
        const SnapPoints points = snapPoints(context);
        ItemLines itemLines;
        for (MagnetDefinition::Magnet* magnet : magnets) {
            itemLinesForPointIntersection(magnet->mappedLine, points, itemLines);
            findBestMagnetPointIntersect(magnet, itemLines, context, best);
        }
    } else {
        const ItemLines itemLines = itemLinesForLineIntersection(context);
        if (itemLines.isEmpty())
            return mDefinition.get();
        for (MagnetDefinition::Magnet* magnet : magnets)
            findBestMagnet(magnet, itemLines, context, best);
    }
    if (!best)
        return mDefinition.get();
    apply(*best, context);
    // Copied before release hands the snap to the definition and leaves best null.
    const QLineF firstLine = best->magnet->mappedLine;
    mDefinition->setBestMagnet(best.release());
    if (!byPoints)
        return mDefinition.get();

    // Along the line just taken, the box may still snap to a line across it.
    Snap second;
    // The points are read anew because apply has just changed the rectangle. A corner now on x =
    // 100 gets a line along x = 100, so a second crossing keeps that x.
    const ItemLines along = itemLinesAlong(firstLine, snapPoints(context));
    for (MagnetDefinition::Magnet* magnet : mDefinition->magneticLinesForSecond())
        findBestMagnetPointIntersect(magnet, along, context, second);
    if (second) {
        apply(*second, context);
        mDefinition->setSecondMagnet(second.release());
    }
    return mDefinition.get();
}
