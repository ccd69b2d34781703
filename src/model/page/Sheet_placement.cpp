// Where new items go, the magnetic grid and the snap lines of a sheet.

#include "model/page/Sheet.h"

#include "edit/MagnetDefinition.h"
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// Counts come from downloads, the settings and project files; a damaged one must not make the
// grid so fine that building it stalls the program.
constexpr int kMaxGridCount = 100;

// Grid areas by ascending key, so that the left area always comes first.
QList<QRectF> areasInKeyOrder(const QHash<int, QRectF>& areas)
{
    QList<int> keys = areas.keys();
    std::sort(keys.begin(), keys.end());
    QList<QRectF> rects;
    for (int key : std::as_const(keys))
        rects.append(areas.value(key));
    return rects;
}

// The items of the layer that block places and give snap lines: visible and movable.
QList<Item*> placedItems(const Layer* layer)
{
    QList<Item*> placed;
    if (!layer)
        return placed;
    for (Item* item : layer->items()) {
        if (item->isVisible() && !item->geometryLock())
            placed.append(item);
    }
    return placed;
}

} // namespace

MagneticGridDefinition Sheet::magneticGridDefinition() const
{
    const Project* owner = project();
    return owner ? owner->magneticGridForSheet(this) : MagneticGridDefinition();
}

QList<QRectF> Sheet::magneticGridRects(bool withAdditionalSheetRects, int columnSpan, int rowSpan) const
{
    QList<QRectF> cells;
    const MagneticGridDefinition grid = magneticGridDefinition();
    const int columns = std::min(grid.columns, kMaxGridCount);
    const int rows = std::min(grid.rows, kMaxGridCount);
    // Without columns or rows the result is empty, even when the additional rectangles were asked
    // for.
    if (columns <= 0 || rows <= 0)
        return cells;
    columnSpan = std::max(columnSpan, 1);
    rowSpan = std::max(rowSpan, 1);

    const QHash<int, QRectF> areas = magneticGridsBoundingRects();
    QList<int> keys = areas.keys();
    std::sort(keys.begin(), keys.end());
    for (int key : std::as_const(keys)) {
        const QRectF area = areas.value(key);
        // The left inset lies at the outer edge of both pages, the right one where they meet.
        const double insetLeft = key == 1 ? grid.right : grid.left;
        const double insetRight = key == 1 ? grid.left : grid.right;
        // An area 300 wide with insets of 10 on both sides, a gap of 5 and 4 columns gives cells
        // of (300 - 20 - 15) / 4 = 66.25. A span of 2 takes in the gap between its cells: 2 *
        // 66.25 + 5 = 137.5.
        const double cellWidth = (area.width() - insetLeft - insetRight - (columns - 1) * grid.gap) / columns;
        const double cellHeight = (area.height() - grid.top - grid.bottom - (rows - 1) * grid.gap) / rows;
        const double width = cellWidth * columnSpan + grid.gap * (columnSpan - 1);
        const double height = cellHeight * rowSpan + grid.gap * (rowSpan - 1);
        // Integer division keeps whole blocks only: 10 rows with a span of 4 give 2 blocks, and a
        // span larger than the count gives none. Blocks run row by row from the top left, the
        // order in which adjustNewItemRectPosToGrids tries them.
        for (int i = 0; i < rows / rowSpan; ++i) {
            const double y = area.y() + grid.top + i * (height + grid.gap);
            for (int j = 0; j < columns / columnSpan; ++j)
                cells.append(QRectF(area.x() + insetLeft + j * (width + grid.gap), y, width, height));
        }
    }
    if (withAdditionalSheetRects)
        cells.append(magneticGridAdditionalSheetRects());
    return cells;
}

QColor Sheet::magneticGridColor() const
{
    return magneticGridDefinition().color;
}

void Sheet::magneticGridMaxInsets(int* leftRightMax, int* topBottomMax) const
{
    // Only the first area counts. A quarter per side leaves half of it for the cells when both
    // opposite insets are at their maximum; without areas the caller's values stay untouched.
    const QList<QRectF> areas = areasInKeyOrder(magneticGridsBoundingRects());
    if (areas.isEmpty())
        return;
    if (leftRightMax)
        *leftRightMax = int(std::lround(areas.first().width() / 4.0));
    if (topBottomMax)
        *topBottomMax = int(std::lround(areas.first().height() / 4.0));
}

void Sheet::setupMagnetDefinition(MagnetDefinition* definition) const
{
    if (!definition)
        return;
    const Item* own = definition->item();
    if (own && own->isEditing())
        return;
    const double w = size().width();
    const double h = size().height();
    const int mode = definition->magnetMode();
    const bool withGraphics = definition->hasItemGraphics();

    // Item lines are set in snap-to-all mode, and in every mode when there are no item graphics;
    // the grid and the reference lines need graphics.
    if (mode == DataTypes::MagnetSnapToAll || !withGraphics) {
        setupMagnetDefinitionAddAdditionalSheetLines(definition);
        for (const Item* item : placedItems(currentLayer())) {
            // The item's own edges are left out, or it would snap to where it already is.
            if (item == own)
                continue;
            const QRectF r = item->sheetBoundingRect();
            for (double x : {r.left(), r.right(), r.right() - r.width() / 2.0})
                definition->addLine(x, 0.0, h, 1);
            for (double y : {r.top(), r.bottom(), r.bottom() - r.height() / 2.0})
                definition->addLine(y, 0.0, w, 2);
        }
    }
    if (mode == DataTypes::MagnetGrid && withGraphics)
        definition->setMagneticGrid(magneticGridRects(true, 1, 1), size());
    if (!withGraphics)
        return;
    if (const Project* owner = project()) {
        for (const ReferenceLine* line : owner->referenceLines(type())) {
            if (line->isHorizontal())
                definition->addLine(line->pos(), 0.0, w, 66);
            else
                definition->addLine(line->pos(), 0.0, h, 65);
        }
    }
}

QRectF Sheet::rectForNewItem() const
{
    // Only the size of a 4 x 4 block is used, placed at the origin. A grid with fewer than 4
    // columns or rows yields no block, and a quarter of the sheet in each direction takes over.
    const QList<QRectF> cells = magneticGridRects(false, 4, 4);
    if (!cells.isEmpty())
        return QRectF(QPointF(0.0, 0.0), cells.first().size());
    return QRectF(0.0, 0.0, size().width() / 4.0, size().height() / 4.0);
}

bool Sheet::adjustNewItemRectPosToGrids(QRectF* rect) const
{
    if (!rect)
        return false;
    QList<QRectF> candidates;
    // The blocks give only top-left corners: the rectangle keeps its size and may reach past its
    // block. *rect changes only when a place is found.
    for (const QRectF& cell : magneticGridRects(false, 2, 2))
        candidates.append(QRectF(cell.topLeft(), rect->size()));
    if (candidates.isEmpty())
        candidates.append(QRectF(QPointF(size().width() / 12.0, size().height() / 12.0), rect->size()));

    for (const QRectF& candidate : std::as_const(candidates)) {
        bool blocked = false;
        for (const Item* item : placedItems(currentLayer())) {
            // Rectangles that merely share an edge do not intersect in Qt, so a touching neighbour
            // does not block the place.
            if (candidate.intersects(item->sheetBoundingRect())) {
                blocked = true;
                break;
            }
        }
        if (!blocked) {
            *rect = candidate;
            return true;
        }
    }
    return false;
}

QPointF Sheet::cascadingDeltaForNewItemsRect(const QRectF& rect) const
{
    // The result is an offset to add to the given position, not a position. The negated
    // comparisons also catch NaN sides, which a plain <= 0.0 would let through.
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0))
        return QPointF(0.0, 0.0);
    const QRectF bounds = backgroundRect(DataTypes::FullPage);
    if (bounds.width() < rect.width() || bounds.height() < rect.height())
        return QPointF(bounds.x() + bounds.width() / 2.0 - rect.width() / 2.0 - rect.x(),
                       bounds.y() + bounds.height() / 2.0 - rect.height() / 2.0 - rect.y());

    QPointF start = rect.topLeft() == QPointF(0.0, 0.0) ? bounds.topLeft() + QPointF(10.0, 10.0) : rect.topLeft();
    start.setX(std::max(std::min(start.x(), bounds.x() + bounds.width() - rect.width()), bounds.x()));
    start.setY(std::max(std::min(start.y(), bounds.y() + bounds.height() - rect.height()), bounds.y()));
    QPointF current = start;
    QPointF column = start;
    const double right = bounds.x() + bounds.width();
    const double bottom = bounds.y() + bounds.height();

    bool free = false;
    for (;;) {
        bool occupied = false;
        const QList<Item*> items = currentLayer() ? currentLayer()->items() : QList<Item*>();
        for (const Item* item : items) {
            // A place is taken when an item's position lies within 2.5 units of it in x and y.
            // With items at (10, 10) and (18, 18), a start at (10, 10) moves to (18, 18) and then
            // to (26, 26); each move restarts the search through the items.
            const QRectF square(item->pos() - QPointF(2.5, 2.5), QSizeF(5.0, 5.0));
            if (square.contains(current)) {
                current += QPointF(8.0, 8.0);
                occupied = true;
                break;
            }
            // Past the bottom edge the cascade goes back to the starting height, 8 units further
            // right. These shifts also end the loop, as the rectangle finally crosses the right
            // edge.
            if (current.y() + rect.height() > bottom) {
                column.rx() += 8.0;
                current = QPointF(column.x(), start.y());
                occupied = true;
                break;
            }
        }
        free = !occupied;
        if (free || current.x() + rect.width() > right)
            break;
    }
    // If the cascade ran past the right edge, the start serves after all, overlapping what is
    // there.
    const QPointF place = (free || current.x() + rect.width() <= right) ? current : start;
    return place - rect.topLeft();
}

bool Sheet::useCustomCascadePosition() const
{
    return false;
}

QRectF Sheet::boundingRectForItems(const QList<Item*>& items) const
{
    QRectF bounds;
    bool first = true;
    for (const Item* item : items) {
        if (!item)
            continue;
        // The box ignores rotation and a group's position. Null items are skipped, and a list
        // without items gives a null rectangle.
        const QRectF box(item->pos(), item->size());
        bounds = first ? box : bounds.united(box);
        first = false;
    }
    return bounds;
}

int Sheet::maxZValueForItem(Item* item) const
{
    // Five items give 4; an empty layer and a missing one both give -1, which is below
    // minZValueForItem's 0.
    return currentLayer() ? int(currentLayer()->items().count()) - 1 : -1;
}

int Sheet::minZValueForItem(Item* item) const
{
    return 0;
}
