/*
 * Lays out one preview per project sheet in a grid, and turns clicks, keys and drags over that
 * grid into selection, opening and drop positions. The previews are child items of the root and
 * are collected from the child list whenever needed, while the row map and the index hash are
 * caches that must follow every change. A layout fixes column count, row count and row step, which
 * scrolling, key moves and drop targets then read. A drop position is computed first and
 * remembered, and the insertion marker is drawn from that memory.
 */
#include "view/scene/OverviewDisplayGraphics.h"

#include "edit/SelectionInfo.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/PreviewSheetThumbGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/scene/SheetDragIndicatorGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <utility>

OverviewDisplayGraphics::OverviewDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    const Project* shown = project();
    const Product* product = shown ? shown->product() : nullptr;
    // One or two sheets give 2 columns, three give 3, and four or more give 4. Without a fixed
    // sheet count the maximum stays at its default of 4.
    if (product && product->hasFixedSheetCount()) {
        // Few fixed sheets look better large; two columns stay the least.
        const int count = std::min(int(shown->sheets().size()), kMaxColumCount);
        mMaxColumnCount = count < 3 ? kMinColumCountPrevered : count;
    }
    if (shown)
        createPreviewSheetGraphics(shown->sheets());
    // The marker is a child item like the previews, so code that walks the children has to filter
    // by type.
    mDragIndicator = new SheetDragIndicatorGraphics(this);
    mDragIndicator->hide();
    if (scene && scene->drawingView()) {
        connect(scene->drawingView(), &DrawingView::viewportScrolled, this, &OverviewDisplayGraphics::onViewportScrolled);
        connect(scene->drawingView(), &DrawingView::animationChanged, this, &OverviewDisplayGraphics::onAnimationChanged);
    }
}

OverviewDisplayGraphics::~OverviewDisplayGraphics()
{
    // The previews go while the root is still whole: their widgets and hover ask it on the way out.
    mRows.clear();
    // Both caches hold bare pointers to the previews, so they are emptied before the previews are
    // deleted.
    mSheetIndices.clear();
    qDeleteAll(previewSheetGraphics());
}

// Works out one common cell size from the widest and the highest crop box, which may belong to
// different sheets. For a grid of 1000, four columns and square sheets of 200, the width is 229 at
// zoom 1, 357.5 at zoom 1.5 (two columns) and 486 at zoom 2.
void OverviewDisplayGraphics::previewMetrics(double gridWidth, double zoom, double& width, int& columns,
                                             double& height) const
{
    const Project* shown = project();
    double widest = 0.0;
    double highest = 0.0;
    if (shown) {
        for (const Sheet* sheet : shown->sheets()) {
            widest = std::max(widest, sheet->cropBox().width());
            highest = std::max(highest, sheet->cropBox().height());
        }
    }
    // No project, no sheets or empty crop boxes would lead to a division by zero below, so a unit
    // square stands in.
    if (!(widest > 0.0) || !(highest > 0.0)) {
        widest = 1.0;
        highest = 1.0;
    }
    double reference = widest;
    const Product* product = shown ? shown->product() : nullptr;
    if (product) {
        // Single pictures may stand upright or lie: the longer side decides the width.
        switch (product->productType()) {
        case Product::Canvas:
        case Product::Poster:
        case Product::Flyer:
        case Product::PhotoCard:
        case Product::PhotoPrint:
        case Product::PhotoPrintWood:
        case Product::PhotoStrip:
            // With the longer side as reference the highest sheet can't grow taller than the
            // width: for a 100 by 200 sheet the picture part of the cell is as high as the cell is
            // wide, not twice as high.
            reference = std::max(widest, highest);
            break;
        default:
            break;
        }
    }
    const int maxColumns = mMaxColumnCount;
    // The width at which the highest sheet is still drawn 80 high; narrower columns would push it
    // below that.
    const double minimum = kMinPreviewSheetThumbHeight * reference / highest;
    const double full = (gridWidth - kColumSpacing * (maxColumns - 1)) / maxColumns;
    const double half = (gridWidth - kColumSpacing) / 2.0;
    const double base = std::max(full, minimum);
    // Zooming grows the width towards half the grid, or towards the whole grid when two columns
    // could not keep the minimum height.
    const double large = minimum > half ? gridWidth : half;
    // Growth runs from 0 at zoom 1 to 1 at zoom 2 and is held at those ends outside that range.
    const double growth = zoom <= 1.0 ? 0.0 : (zoom <= 2.0 ? zoom - 1.0 : 1.0);
    width = base + (large - base) * growth;
    // n columns need n widths and n - 1 gaps, so adding one gap to both sides gives the number
    // that fits: 1028 / 385.5 is 2.67, hence 2.
    columns = int((gridWidth + kColumSpacing) / (width + kColumSpacing));
    // At least one column remains even when the width exceeds the grid, so callers can divide by
    // the result.
    columns = std::max(minimum > half ? 1 : 2, std::min(maxColumns, columns));
    // At the maximum column count the width is already the full one except for rounding; setting
    // it makes the row fill the grid exactly.
    if (columns == maxColumns)
        width = full;
    height = highest * width / reference + kPreviewSheetCaptionHeight;
}

// Places each preview by its sheet index, rebuilds the rows and records what the layout was made
// for, so that isLaidOutFor can tell later whether it still holds.
void OverviewDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
    const double grid = viewportSize.width() - 2.0 * kViewportInsetX;
    const Project* shown = project();
    const int count = shown ? int(shown->sheets().size()) : 0;
    double width = 0.0;
    double height = 0.0;
    int columns = 1;
    previewMetrics(grid, zoom, width, columns, height);
    // Rounds up: 9 sheets in 4 columns take 3 rows, and no sheets take none.
    const int rows = (count + columns - 1) / columns;
    // The extra 10 equals one row gap, so the height divided by the row count is the row step,
    // apart from rounding, and drop positions rely on that. With no rows the sum is -10 and the
    // height comes out as 0.
    setRect(kViewportInsetX, kViewportInsetY, grid,
            std::ceil(rows * height + (rows - 1) * kRowSpacing) + 10.0);
    mRows.clear();
    const double columnWidth = (grid - (columns - 1) * kColumSpacing) / columns;
    const double step = columnWidth + kColumSpacing;
    // When fewer columns than the maximum are used, a preview can be narrower than its column and
    // is centred in it: 357.5 in a column of 486 leaves 64.25 on each side.
    const double offset = (columnWidth - width) / 2.0;
    // Has to be set before sheetViewArea is asked, because the margin there is half of this step.
    mRowStep = height + kRowSpacing;
    const QRectF nearView = sheetViewArea();
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        bool isLast = false;
        const int index = preview->sheetIndex(&isLast);
        // A preview without a valid index has no cell; it keeps its old place and stays out of the
        // rows.
        if (index < 0)
            continue;
        const int row = index / columns;
        const int column = index % columns;
        const QRectF place(column * step + offset + kViewportInsetX, row * (height + kRowSpacing) + kViewportInsetY,
                           width, height);
        preview->adjustGeometry(place, step - width, row == 0, column == columns - 1 || isLast,
                                place.intersects(nearView));
        mRows[row].append(preview);
    }
    mColumnCount = columns;
    mRowCount = rows;
    mLaidOutSize = viewportSize;
    mLaidOutZoom = zoom;
    mLaidOutSheets = shown ? shown->sheets() : QList<Sheet*>();
    mLaidOutCrops.clear();
    mLaidOutCrops.reserve(mLaidOutSheets.size());
    for (const Sheet* sheet : std::as_const(mLaidOutSheets))
        mLaidOutCrops.append(sheet->cropBox().size());
}

bool OverviewDisplayGraphics::isLaidOutFor(const QSize& viewportSize, double zoom) const
{
    const Project* shown = project();
    const GraphicsScene* owner = graphicsScene();
    // The list comparison also guards the loop below: the remembered sheets are bare pointers and
    // may be followed only once they prove to be the project's current ones.
    if (mColumnCount < 0 || !shown || !owner || viewportSize != mLaidOutSize || zoom != mLaidOutZoom
        || shown->sheets() != mLaidOutSheets)
        return false;
    for (qsizetype i = 0; i < mLaidOutSheets.size(); ++i) {
        // Exactly: the thumbnails follow every bit of the sizes.
        const QSizeF crop = mLaidOutSheets.at(i)->cropBox().size();
        const QSizeF laidOut = mLaidOutCrops.at(i);
        // The sides are compared one by one because the equality operator of QSizeF is fuzzy and
        // would let tiny changes pass.
        if (crop.width() != laidOut.width() || crop.height() != laidOut.height())
            return false;
    }
    // A layout takes back the views that another root showed since.
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (const PreviewSheetGraphics* preview : previews) {
        const SheetOrbit* orbit = owner->orbit(preview->sheet());
        // A sheet without an orbit doesn't spoil the layout; only one that hangs under some other
        // item does.
        if (orbit && orbit->parentItem() != preview->thumbGraphics())
            return false;
    }
    return true;
}

void OverviewDisplayGraphics::followViewport()
{
    // The view scrolls in the other modes too, where the previews are not shown.
    const QRectF nearView = isVisible() ? sheetViewArea() : QRectF();
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews)
        preview->handleViewportScrolled(nearView);
}

QRectF OverviewDisplayGraphics::sheetViewArea() const
{
    GraphicsScene* owner = graphicsScene();
    const DrawingView* view = owner ? owner->drawingView() : nullptr;
    if (!view)
        return QRectF();
    // The viewport maps to a polygon in the scene, so its bounding rectangle is taken before going
    // to this root's coordinates.
    const QRectF shown = mapRectFromScene(view->mapToScene(view->viewport()->rect()).boundingRect());
    return shown.adjusted(0.0, -mRowStep / 2.0, 0.0, mRowStep / 2.0);
}

void OverviewDisplayGraphics::activate()
{
}

void OverviewDisplayGraphics::updateCaptions()
{
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews)
        preview->updateCaption();
}

// New previews have no place until the next adjustGeometry. The changed sheet list makes
// isLaidOutFor answer false, which shows that one is due.
void OverviewDisplayGraphics::createPreviewSheetGraphics(const QList<Sheet*>& sheets)
{
    for (Sheet* sheet : sheets) {
        auto* preview = new PreviewSheetGraphics(sheet, this);
        connect(preview, &PreviewSheetGraphics::displaySheet, this, &OverviewDisplayGraphics::displaySheet);
    }
    // Inserting sheets can shift the indices of previews that were already there, so the whole
    // hash is rebuilt.
    refreshSheetIndices();
}

void OverviewDisplayGraphics::removePreviewSheetGraphics(const QList<Sheet*>& sheets)
{
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        // A removed sheet may already be gone: a preview without its sheet goes too.
        if (preview->sheet() && !sheets.contains(preview->sheet()))
            continue;
        // The row map must drop the pointer before the delete, as the insertion marker follows the
        // pointers in it without asking whether they still live.
        for (auto row = mRows.begin(); row != mRows.end(); ++row)
            row->removeAll(preview);
        delete preview;
    }
    refreshSheetIndices();
}

void OverviewDisplayGraphics::refreshSheetIndices()
{
    mSheetIndices.clear();
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        auto* preview = dynamic_cast<PreviewSheetGraphics*>(child);
        // Negative indices are left out, so a lookup finds only previews that have a place in the
        // project. The hash doesn't follow a reordering by itself and needs this call again.
        if (preview && preview->sheetIndex() >= 0)
            mSheetIndices.insert(preview->sheetIndex(), preview);
    }
}

QList<PreviewSheetGraphics*> OverviewDisplayGraphics::previewSheetGraphics() const
{
    QList<PreviewSheetGraphics*> previews;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (auto* preview = dynamic_cast<PreviewSheetGraphics*>(child))
            previews.append(preview);
    }
    return previews;
}

bool OverviewDisplayGraphics::previewSheetComparer(const PreviewSheetGraphics* a, const PreviewSheetGraphics* b)
{
    return a->sheetIndex() < b->sheetIndex();
}

void OverviewDisplayGraphics::sortPreviewSheets(QList<PreviewSheetGraphics*>& previews)
{
    // Previews with equal indices, such as several at -1, keep the order they had.
    std::stable_sort(previews.begin(), previews.end(), previewSheetComparer);
}

PreviewSheetGraphics* OverviewDisplayGraphics::previewSheetAtScenePos(const QPointF& scenePos) const
{
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    PreviewSheetGraphics* topmost = nullptr;
    for (PreviewSheetGraphics* preview : previews) {
        if (!preview->sceneBoundingRect().contains(scenePos))
            continue;
        // At equal z values the preview later in the child list wins.
        if (!topmost || preview->zValue() >= topmost->zValue())
            topmost = preview;
    }
    return topmost;
}

QList<PreviewSheetGraphics*> OverviewDisplayGraphics::selectedPreviewSheets() const
{
    QList<PreviewSheetGraphics*> selected;
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        if (preview->isSelected())
            selected.append(preview);
    }
    sortPreviewSheets(selected);
    return selected;
}

QList<int> OverviewDisplayGraphics::selectedIndices() const
{
    QList<int> indices;
    const QList<PreviewSheetGraphics*> selected = selectedPreviewSheets();
    for (const PreviewSheetGraphics* preview : selected)
        indices.append(preview->sheetIndex());
    return indices;
}

void OverviewDisplayGraphics::selectFirst()
{
    selectIndex(0);
}

// Every other preview is deselected on the way, so an index that no preview has clears the
// selection and leaves the view where it is.
void OverviewDisplayGraphics::selectIndex(int index)
{
    PreviewSheetGraphics* chosen = nullptr;
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    for (PreviewSheetGraphics* preview : previews) {
        const bool match = preview->sheetIndex() == index;
        preview->setSelected(match);
        if (match)
            chosen = preview;
    }
    GraphicsScene* owner = graphicsScene();
    if (chosen && owner && owner->drawingView())
        owner->drawingView()->centerOn(chosen);
    refreshSheetIndices();
}

// Only Shift alone counts: together with Ctrl the click is ignored here. The selection must not be
// empty, since its first and last index are read next.
void OverviewDisplayGraphics::handleMouseEvent(QGraphicsSceneMouseEvent* event)
{
    PreviewSheetGraphics* clicked = previewSheetAtScenePos(event->scenePos());
    const QList<int> selected = selectedIndices();
    if (!clicked || event->modifiers() != Qt::ShiftModifier || selected.isEmpty())
        return;
    const int first = selected.first();
    const int last = selected.last();
    const int at = clicked->sheetIndex();
    const auto setRange = [this](int from, int to, bool on) {
        for (int i = from; i <= to; ++i) {
            if (PreviewSheetGraphics* preview = mSheetIndices.value(i))
                preview->setSelected(on);
        }
    };
    // The range helper looks previews up in the hash, so it is brought up to date before the first
    // use.
    refreshSheetIndices();
    // With 2 to 4 selected, a click on 7 adds 5 to 7.
    if (at > last) {
        setRange(last + 1, at, true);
    } else if (at < last) {
        // With 2 to 4 selected, a click on 3 drops 4. With 3 and 4 selected, a click on 1 first
        // clears 2 to 4 and then selects 1 to 3.
        setRange(at + 1, last, false);
        if (first >= at)
            setRange(at, first, true);
    }
}

void OverviewDisplayGraphics::handleKeyEvent(QKeyEvent* event)
{
    const QList<int> selected = selectedIndices();
    const int count = project() ? int(project()->sheets().size()) : 0;
    // Whatever the key, the first press without a selection only selects the first sheet.
    if (selected.isEmpty()) {
        selectIndex(0);
        return;
    }
    const int first = selected.first();
    const int last = selected.last();
    // Before the first layout the count is -1; Up and Down then move by one sheet.
    const int columns = std::max(1, mColumnCount);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_D) {
        if (PreviewSheetGraphics* preview = mSheetIndices.value(last))
            Q_EMIT displaySheet(preview->sheet());
        return;
    }
    // Right starts from the last selected sheet, the other arrows from the first, and a move
    // leaves one sheet selected. With 2 to 4 selected among 9 sheets in 4 columns, Left goes to 1,
    // Right to 5 and Down to 6, while Up does nothing.
    switch (event->key()) {
    case Qt::Key_Left:
        if (first > 0)
            selectIndex(first - 1);
        break;
    case Qt::Key_Up:
        if (first - columns >= 0)
            selectIndex(first - columns);
        break;
    case Qt::Key_Right:
        if (last < count - 1)
            selectIndex(last + 1);
        break;
    case Qt::Key_Down:
        if (first + columns < count)
            selectIndex(first + columns);
        break;
    default:
        break;
    }
}

void OverviewDisplayGraphics::handleSelectionChange(const SelectionInfo& info, bool single)
{
    Sheet* only = single ? info.singleSelectSheet() : nullptr;
    const QList<PreviewSheetGraphics*> previews = previewSheetGraphics();
    // Every preview gets an answer, so the one that showed the widget before is told to stop. The
    // null test keeps a preview without a sheet from matching when there is no single sheet.
    for (PreviewSheetGraphics* preview : previews)
        preview->showSheetWidget(only && preview->sheet() == only);
}

void OverviewDisplayGraphics::onViewportScrolled()
{
    followViewport();
}

void OverviewDisplayGraphics::onAnimationChanged()
{
    const GraphicsScene* owner = graphicsScene();
    // Changes before the first layout don't count, and once set the flag stays set.
    if (mColumnCount >= 0 && owner && owner->displayMode() != DisplayModeSheet)
        mAnimationChangedSinceFirstLayout = true;
}

int OverviewDisplayGraphics::moveSheetIndexForScenePos(const QPointF& scenePos) const
{
    // Returns without touching the remembered target.
    if (mColumnCount < 0)
        return -1;
    const QRectF bounds = mapRectToScene(rect());
    const int columns = mColumnCount;
    const int rows = std::max(1, mRowCount);
    const double cellWidth = bounds.width() / columns;
    const double cellHeight = bounds.height() / rows;
    const int count = project() ? int(project()->sheets().size()) : 0;
    int answer = -1;
    int row = -1;
    int column = -1;
    bool sawInnerColumn = false;
    bool found = false;
    // Each cell is shifted left by half a cell: the left half of a preview inserts before it.
    for (int j = 0; j < count && !found; ++j) {
        row = j / columns;
        column = j % columns;
        // With the grid at x 30, 1000 wide and in 4 columns, cell 0 reaches from -95 to 155 and
        // cell 1 from 155 to 405.
        const QRectF cell(bounds.x() + column * cellWidth - cellWidth / 2.0, bounds.y() + row * cellHeight,
                          cellWidth, cellHeight);
        if (cell.contains(scenePos)) {
            answer = j;
            found = true;
        } else if (column == columns - 1) {
            // The shift leaves the right half of the last column uncovered, so it is tested
            // separately. In the first of those rows it answers 4 but keeps row 0, whereas the
            // left half of the next row also answers 4 with row 1; the row decides where the
            // marker appears.
            if (cell.translated(cellWidth, 0.0).contains(scenePos)) {
                answer = j + 1;
                column = columns;
                found = true;
            }
        } else {
            sawInnerColumn = true;
        }
    }
    // A position outside all cells means appending at the end, with row and column left at the
    // last sheet. The answer is -1 when there are no sheets or the grid has a single column.
    if (!found)
        answer = sawInnerColumn ? count : -1;
    mDragTargetRow = row;
    mDragTargetColumn = column;
    mDragTargetIndex = answer;
    return answer;
}

void OverviewDisplayGraphics::showDragDestinationIndication(bool show)
{
    if (!show || mDragTargetIndex == -1) {
        mDragIndicator->hide();
        return;
    }
    QList<PreviewSheetGraphics*> lower;
    QList<PreviewSheetGraphics*> upper;
    // Splits the target row at the insertion index. An unknown row yields an empty list and ends
    // in hiding the marker.
    for (PreviewSheetGraphics* preview : mRows.value(mDragTargetRow))
        (preview->sheetIndex() < mDragTargetIndex ? lower : upper).append(preview);
    sortPreviewSheets(lower);
    sortPreviewSheets(upper);
    QPointF top;
    double length = 0.0;
    // Between two previews the marker stands midway between their thumbnails, from the top of the
    // left one to the bottom of the right one. At either end of a row it stands 10 outside the
    // only neighbour.
    if (!lower.isEmpty() && !upper.isEmpty()) {
        const QGraphicsItem* before = lower.last()->thumbGraphics();
        const QGraphicsItem* after = upper.first()->thumbGraphics();
        const QPointF a = mapFromItem(before, before->boundingRect().topRight());
        const QPointF b = mapFromItem(after, after->boundingRect().bottomLeft());
        top = QPointF((a.x() + b.x()) / 2.0, a.y());
        length = b.y() - a.y();
    } else if (!lower.isEmpty()) {
        const QGraphicsItem* thumb = lower.last()->thumbGraphics();
        const QPointF a = mapFromItem(thumb, thumb->boundingRect().topRight());
        const QPointF b = mapFromItem(thumb, thumb->boundingRect().bottomRight());
        top = QPointF(a.x() + 10.0, a.y());
        length = b.y() - a.y();
    } else if (!upper.isEmpty()) {
        const QGraphicsItem* thumb = upper.first()->thumbGraphics();
        const QPointF a = mapFromItem(thumb, thumb->boundingRect().topLeft());
        const QPointF b = mapFromItem(thumb, thumb->boundingRect().bottomLeft());
        top = QPointF(a.x() - 10.0, a.y());
        length = b.y() - a.y();
    } else {
        mDragIndicator->hide();
        return;
    }
    mDragIndicator->show(top, length);
}
