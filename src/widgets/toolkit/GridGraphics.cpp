/*
 * Lays out a delegate's cells in rows and columns inside a scrolling view and handles their
 * selection, keys and drags. refresh rebuilds the containers and ends in softRefresh, which calls
 * recalculateLayout; that fills mSlots, places the existing containers and sets the scene
 * rectangle. In lazy mode mContainers holds nulls until containerForIndex makes a container from
 * its slot, so code has to expect gaps. mSelection is a sorted index list kept up by the
 * containers, and beginSelection and endSelection bundle its changes into one signal. Data is
 * never changed here: deletions, moves and drops are handed to the delegate.
 */
#include "widgets/toolkit/GridGraphics.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/GridSortMimeData.h"
#include "view/scene/SheetDragIndicatorGraphics.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridCaptionGraphics.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridContainerLoadingGraphics.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/GridThumbGraphics.h"
#include "widgets/toolkit/PixmapGridItem.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds without a further zoom change before the cells are drawn at full quality again.
constexpr int kFastScaleDelay = 100;
// The width and height a frame adds to its thumbnail; it has to match the 8 that
// GridContainerGraphics::setAnchorAndThumbSize adds.
constexpr double kFrameMargin = 8;
// Thumbnail edges that fill k columns exactly must still fit k columns after rounding.
constexpr double kFitTolerance = 1e-9;
constexpr int kLoadingItemCount = 6;
constexpr int kDragThumbnailSize = 50;
// The insertion marker stands this far outside a row's first or last cell.
constexpr double kMarkerOutside = 8;

// Compares with a relative tolerance, except against zero, where a relative one would shrink along
// with the other value: 0 and 1e-13 count as equal through the absolute limit of 1e-12.
bool sameValue(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

bool samePoint(const QPointF &a, const QPointF &b)
{
    return sameValue(a.x(), b.x()) && sameValue(a.y(), b.y());
}

} // namespace

GridGraphics::GridGraphics(AutoScrollGraphicsView *view, GridGraphicsDelegate *delegate)
    : mView(view)
    , mDelegate(delegate)
{
    // Keeps paint from being called until setEmtpyPaintCallback gives it something to draw.
    setFlag(QGraphicsItem::ItemHasNoContents);
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    if (mView) {
        // The view's resizes and key presses reach the grid through eventFilter.
        mView->installEventFilter(this);
        setRect(mView->sceneRect());
        mView->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The default mode selects several cells, with the band.
        mView->mRubberBandEnabled = mSelectionMode == SelectionMulti;
    }
    setAcceptDrops(false);

    mFastScaleTimer.setTimerType(Qt::CoarseTimer);
    mFastScaleTimer.setSingleShot(true);
    connect(&mFastScaleTimer, &QTimer::timeout, this, &GridGraphics::onFastScaleTimeout);
    mFetchAheadTimer.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, so several scroll steps or
    // layouts in one go lead to a single fetchAhead.
    mFetchAheadTimer.setInterval(0);
    connect(&mFetchAheadTimer, &QTimer::timeout, this, &GridGraphics::fetchAhead);
    if (mView) {
        // The overload without arguments is picked on purpose: start(int) would take the scroll
        // bar's value as the timer's interval.
        connect(mView->verticalScrollBar(), &QScrollBar::valueChanged, &mFetchAheadTimer,
                qOverload<>(&QTimer::start));
    }

    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setPointSize(int(_platformFontSize(12)));
    setLook(UserDefault::selectionColor(), captionFont, Qt::transparent, false);
    mDragIndicator = new SheetDragIndicatorGraphics(this);
    mDragIndicator->hide();
    // Above the containers, whose slots it lies in.
    mDragIndicator->setZValue(1);
    newAnimationGroup();
    // A fixed pool, hidden until setLoadingItemsEnabled; recalculateLayout indexes it by a slot's
    // distance from the last cell.
    for (int i = 0; i < kLoadingItemCount; ++i) {
        auto *placeholder = new GridContainerLoadingGraphics(this);
        placeholder->setVisible(false);
        mLoadingItems.append(placeholder);
    }
}

void GridGraphics::newAnimationGroup()
{
    mAnimationGroup = new QParallelAnimationGroup(this);
    connect(mAnimationGroup, &QAbstractAnimation::finished, this, &GridGraphics::onAnimationFinished);
}

GridGraphics::~GridGraphics()
{
    // fetchAhead, eventFilter and onSceneSelectionChanged check this flag and keep out of the
    // teardown.
    mDestroying = true;
    mFastScaleTimer.stop();
    mFetchAheadTimer.stop();
    // The frames that die with the item tree must not reach a half-destroyed grid.
    if (QGraphicsScene *graphicsScene = scene())
        disconnect(graphicsScene, nullptr, this, nullptr);
    if (mView)
        mView->removeEventFilter(this);
}

// Maps the viewport into the scene again only when the scroll position, viewport size or view
// transform differs from the cached one; the lazy creation and the fetching both ask for it while
// scrolling.
QRectF GridGraphics::visibleSceneRect() const
{
    if (!mView)
        return QRectF();
    const QPoint scroll(mView->horizontalScrollBar()->value(), mView->verticalScrollBar()->value());
    const QSize viewport = mView->viewport()->size();
    const QTransform transform = mView->transform();
    VisibleRectCache &cache = mVisibleRectCache;
    if (!cache.valid || cache.scroll != scroll || cache.viewport != viewport || cache.transform != transform) {
        cache.scroll = scroll;
        cache.viewport = viewport;
        cache.transform = transform;
        cache.rect = mView->mapToScene(mView->viewport()->rect()).boundingRect();
        cache.valid = true;
    }
    return cache.rect;
}

void GridGraphics::addScrollListener(PixmapGridItem *cell)
{
    if (!mView || !cell)
        return;
    // One connection serves all the cells and is made with the first of them. The list holds
    // guarded pointers, so a cell may die without signing off.
    if (!mScrollListenersConnected) {
        connect(mView->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridGraphics::onVerticalScrollValueChanged);
        mScrollListenersConnected = true;
    }
    mScrollListeners.append(cell);
}

void GridGraphics::onVerticalScrollValueChanged(int value)
{
    // Cells added meanwhile hear of the next step only; the list shrinks only after the
    // outermost step, so that a step nested in a cell's listener walks the same list.
    const qsizetype count = mScrollListeners.size();
    bool deleted = false;
    ++mScrollDispatchDepth;
    for (qsizetype i = 0; i < count; ++i) {
        if (PixmapGridItem *cell = mScrollListeners.at(i).data())
            cell->scrollValueChanged(value);
        else
            deleted = true;
    }
    --mScrollDispatchDepth;
    // A nested step leaves the removal to the outermost one, whose index loop would otherwise run
    // past a shortened list.
    if (deleted && mScrollDispatchDepth == 0)
        mScrollListeners.removeIf([](const QPointer<PixmapGridItem> &cell) { return cell.isNull(); });
}

// Stores the layout's inputs without laying out, so a refresh has to follow. The column counts are
// upper limits at zoom 1 and zoom 2, and a maxThumbWidth of -1 means no cap.
void GridGraphics::setPolicy(int baseSize, int columnsAtZoom1, int columnsAtZoom2, double zoom, int maxThumbWidth)
{
    // A base below 1 would put infinite sizes into the scene.
    mBaseCellSize = std::max(1, baseSize);
    mColumnsAtZoom1 = columnsAtZoom1;
    mColumnsAtZoom2 = columnsAtZoom2;
    mZoom = std::clamp(zoom, 1.0, 2.0);
    mMaxThumbWidth = maxThumbWidth;
}

// Also switches sorting off, so setCanSortIndices has to be called after it.
void GridGraphics::setFeatures(bool deleteKey, bool acceptDrops, bool showCaptions)
{
    setAcceptDrops(acceptDrops);
    mDeleteKey = deleteKey;
    mAcceptDrops = acceptDrops;
    mShowCaptions = showCaptions;
    mSortable = false;
}

void GridGraphics::setCanSortIndices(bool sortable)
{
    setAcceptDrops(sortable);
    mSortable = sortable;
}

void GridGraphics::setLoadingItemsEnabled(bool enabled)
{
    mLoadingItemsEnabled = enabled;
    // Laid out before they are shown, so that the placeholders already stand in the slots after
    // the last cell.
    recalculateLayout();
    for (GridContainerLoadingGraphics *placeholder : std::as_const(mLoadingItems))
        placeholder->setVisible(enabled);
}

void GridGraphics::setLazyContainers(bool lazy)
{
    // A cell made later cannot ask to be selected after the rebuild; the hosts that go lazy
    // select through setSelectedIndices instead.
    mLazy = lazy;
    // The unique connection makes repeated calls harmless. It stays when lazy mode is turned off,
    // where makeContainersNearView returns at once.
    if (mLazy && mView)
        connect(mView->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridGraphics::makeContainersNearView,
                Qt::UniqueConnection);
}

// Call this before the layout that is to move the cells: that layout animates the listed indices,
// and the list is emptied when the flight ends.
void GridGraphics::animateNewItems(const QList<int> &indices)
{
    mAnimatedIndices.append(indices);
}

void GridGraphics::setLook(const QColor &selection, const QFont &captionFont, const QColor &selectedFill,
                           bool bottomAlignPixmaps)
{
    mSelectionColor = selection;
    mSelectedFillColor = selectedFill;
    mSelectionPen = QPen(mSelectionColor, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    mCaptionFont = captionFont;
    mBottomAlignPixmaps = bottomAlignPixmaps;
}

void GridGraphics::setSpacing(const QPointF &spacing)
{
    // An unchanged spacing must not reach softRefresh(true), which reduces the selection to one
    // cell and scrolls to it.
    if (samePoint(spacing, mSpacing))
        return;
    mSpacing = spacing;
    softRefresh(true);
}

void GridGraphics::setViewportInsets(const QPointF &insets)
{
    if (samePoint(insets, mViewportInsets))
        return;
    mViewportInsets = insets;
    softRefresh(true);
}

void GridGraphics::setSelectionMode(SelectionMode mode)
{
    mSelectionMode = mode;
    if (mView)
        mView->mRubberBandEnabled = mode == SelectionMulti;
}

void GridGraphics::setEmtpyPaintCallback(const PaintCallback &callback)
{
    mEmptyPaintCallback = callback;
    // Without this the scene would go on skipping paint.
    setFlag(QGraphicsItem::ItemHasNoContents, false);
    update();
}

void GridGraphics::setZoomScale(double zoom)
{
    // Clamped before the comparison, so asking for 3 while at 2 changes nothing.
    zoom = std::clamp(zoom, 1.0, 2.0);
    if (zoom == mZoom)
        return;
    mZoom = zoom;
    mFastScale = true;
    // Every further change restarts the wait, so the cells stay on fast scaling during a
    // continuous zoom.
    mFastScaleTimer.start(kFastScaleDelay);
    softRefresh(false);
}

// Turns a named scale into a column count from the width at hand: 900 at a cell size of 150 gives
// 6. Both limits get the same count, which makes the widths at zoom 1 and 2 equal, so mZoom no
// longer alters the layout. The caller has to refresh afterwards.
void GridGraphics::setZoomScale(GridGraphics::ZoomScale scale)
{
    static const double kCellSizes[] = {100, 150, 250};
    int columns = 1;
    if (scale >= ZoomScaleSmall && scale <= ZoomScaleLarge && mView)
        columns = int(std::lround(effectiveWidth() / kCellSizes[scale]));
    mColumnsAtZoom1 = columns;
    mColumnsAtZoom2 = columns;
}

void GridGraphics::onFastScaleTimeout()
{
    mFastScale = false;
    mFastScaleTimer.stop();
    // Repaints everything, since cells drawn while mFastScale was set still show the fast version.
    if (scene())
        scene()->update();
}

int GridGraphics::delegateCount() const
{
    return mDelegate ? mDelegate->gridCount() : 0;
}

GridDelegateItem *GridGraphics::delegateItemForIndex(int index, bool *selected) const
{
    return mDelegate ? mDelegate->gridCreateDelegateItemForIndex(index, selected) : nullptr;
}

QString GridGraphics::delegateCaptionForIndex(int index) const
{
    return mDelegate ? mDelegate->gridCaptionForIndex(index) : QString();
}

// Rebuilds the containers from the delegate. The index to select is remembered before clear
// empties the selection: the lowest selected one, or 0 if there was none. A cell that asks for
// selection during creation replaces it, and of several the last one wins. The index waits in
// mPendingSelection until softRefresh has laid out the cells.
void GridGraphics::refresh(bool keepSelection)
{
    if (!mView || !mDelegate)
        return;
    int remembered = -1;
    if (keepSelection)
        remembered = mSelection.isEmpty() ? 0 : mSelection.first();
    clear();
    // Lazy mode begins with one null per index; makeContainersNearView and containerForIndex fill
    // them in.
    if (mLazy)
        mContainers = QList<GridContainerGraphics *>(mDelegate->gridCount(), nullptr);
    // The count is asked again after every cell: creating one may change it.
    for (int i = 0; !mLazy && i < mDelegate->gridCount(); ++i) {
        auto *container = new GridContainerGraphics(i, this);
        mContainers.append(container);
        if (container->selectionRequested()) {
            mPendingSelection.clear();
            remembered = i;
        }
    }
    if (remembered >= 0)
        mPendingSelection.append(remembered);
    softRefresh(keepSelection);
}

// Lays out the existing containers again and applies the pending selection. With keepSelection and
// nothing pending, that is just the lowest selected index, or 0, so a selection of {3, 5, 8} comes
// back as {3}. Loading further items is held off meanwhile, as the layout may move the scroll bar.
void GridGraphics::softRefresh(bool keepSelection)
{
    if (mView)
        mView->setLoadNextItemsDisabled(true);
    if (keepSelection && mPendingSelection.isEmpty())
        mPendingSelection.append(mSelection.isEmpty() ? 0 : mSelection.first());
    recalculateLayout();
    update();
    if (!mPendingSelection.isEmpty()) {
        const int first = mPendingSelection.first();
        // An index the delegate no longer has is dropped instead of being selected.
        if (first < delegateCount()) {
            setSelectedIndices(mPendingSelection);
            mPendingSelection.clear();
            // scrollTo allows the load-next request again once it has run.
            QMetaObject::invokeMethod(this, "scrollTo", Qt::QueuedConnection, Q_ARG(int, first));
            return;
        }
        mPendingSelection.clear();
    }
    if (mView)
        mView->setLoadNextItemsDisabled(false);
}

void GridGraphics::clear()
{
    if (!mView || !mDelegate)
        return;
    // Emptied first: the scene announces the deselection of dying frames to listeners that
    // read the selection.
    mSelection.clear();
    mSelectionSnapshot.clear();
    mSelectionBatch = false;
    const QList<GridContainerGraphics *> containers = mContainers;
    // The list is emptied before the containers are deleted, so code called during their
    // destruction finds no pointer to one of them.
    mContainers.clear();
    qDeleteAll(containers);
    mSlots.clear();
    // Forgotten so that the rebuilt grid asks the delegate again even if the same indices come
    // next.
    mFetchedAhead.clear();
    if (QGraphicsScene *graphicsScene = scene()) {
        // One render lets the scene drop what it still keeps of the removed items.
        QImage flush(10, 10, QImage::Format_Mono);
        QPainter painter(&flush);
        graphicsScene->render(&painter);
    }
    // Zero columns tells selectNextItem and the drop marker that there is no layout.
    mColumns = 0;
    mRows = 0;
}

void GridGraphics::setSelectedIndices(const QList<int> &indices)
{
    // Cleared before beginSelection, so the snapshot taken there is of the list as this clear left
    // it.
    if (QGraphicsScene *graphicsScene = scene())
        graphicsScene->clearSelection();
    // Out-of-range and repeated indices are dropped: {5, 2, 2, -1} in a grid of 4 cells becomes
    // {2}.
    QList<int> wanted;
    for (int index : indices) {
        if (index >= 0 && index < mContainers.size())
            wanted.append(index);
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    QList<GridContainerGraphics *> chosen;
    // Makes lazy containers where needed, since selecting goes through an existing frame.
    for (int index : std::as_const(wanted))
        chosen.append(containerForIndex(index));
    if (chosen.isEmpty())
        return;
    beginSelection();
    for (GridContainerGraphics *container : std::as_const(chosen))
        container->setGridSelected(true, false);
    endSelection();
}

// Opens a batch: until endSelection, scene selection changes are not passed on. Batches do not
// nest, as a second call replaces the snapshot.
void GridGraphics::beginSelection()
{
    mSelectionSnapshot = mSelection;
    mSelectionBatch = true;
}

void GridGraphics::endSelection()
{
    mSelectionBatch = false;
    // Both lists are sorted, so a cell that was deselected and selected again within the batch
    // compares equal and no signal is sent.
    if (mSelection == mSelectionSnapshot)
        return;
    mSelectionSnapshot.clear();
    Q_EMIT gridSelectionChanged();
}

// Called by the containers when their flag changes. Keeping the list sorted is what lets other
// methods take first() and last() as the lowest and highest selected index.
void GridGraphics::selectGridIndex(int index, bool selected)
{
    if (selected)
        mSelection.append(index);
    else
        mSelection.removeAll(index);
    if (mSelection.size() >= 2)
        std::sort(mSelection.begin(), mSelection.end());
}

void GridGraphics::onSceneSelectionChanged()
{
    if (mDestroying || mSelectionBatch)
        return;
    Q_EMIT gridSelectionChanged();
}

// Only looks: a lazy cell not made yet gives null, whereas containerForIndex would create it.
GridDelegateItem *GridGraphics::gridItemForIndex(int index) const
{
    if (index < 0 || index >= mContainers.size() || !mContainers.at(index))
        return nullptr;
    return mContainers.at(index)->delegateItem();
}

// Returns the container, making it first if lazy mode has left a null. One made after a layout is
// placed from its slot at once; otherwise the next layout places it.
GridContainerGraphics *GridGraphics::containerForIndex(int index)
{
    if (index < 0 || index >= mContainers.size())
        return nullptr;
    if (!mContainers.at(index)) {
        auto *made = new GridContainerGraphics(index, this);
        mContainers[index] = made;
        if (index < mSlots.size())
            placeContainer(made, index, false);
    }
    return mContainers.at(index);
}

// Gives the container its slot. The rectangle goes first, because setAnchorAndThumbSize ends by
// testing the children against it.
void GridGraphics::placeContainer(GridContainerGraphics *container, int index, bool animated)
{
    const Slot &slot = mSlots.at(index);
    if (animated)
        setRectHelperAnimated(mAnimationGroup, container, slot.rect);
    else
        setRectHelper(container, slot.rect);
    container->setAnchorAndThumbSize(slot.anchor, slot.thumbSize, slot.columnWidth, slot.captionHeight);
}

void GridGraphics::makeContainersNearView()
{
    // Differing sizes mean that the slots belong to an earlier set of containers, so their indices
    // cannot be used.
    if (!mLazy || !mView || mSlots.size() != mContainers.size() || mSlots.isEmpty())
        return;
    // One view height above and below, so a scroll step finds its cells made.
    const QRectF visible = visibleSceneRect();
    const double top = visible.top() - visible.height();
    const double bottom = visible.bottom() + visible.height();
    // Slots run top to bottom in index order.
    const auto first = std::partition_point(mSlots.cbegin(), mSlots.cend(),
                                            [top](const Slot &slot) { return slot.rect.bottom() < top; });
    for (auto it = first; it != mSlots.cend() && it->rect.top() <= bottom; ++it)
        containerForIndex(int(it - mSlots.cbegin()));
}

// Tells the delegate which cells lie in the next view height in the direction of scrolling. With
// 1000 to 1600 visible that is 1600 to 2200 going down and 400 to 1000 going up. A slot merely
// touching the edge of that band is left out, one that reaches into it is included.
void GridGraphics::fetchAhead()
{
    if (mDestroying || !mView || !mDelegate || mSlots.size() != mContainers.size() || mSlots.isEmpty())
        return;
    const QRectF visible = visibleSceneRect();
    if (visible.height() <= 0)
        return;
    // A layout without a scroll keeps the direction of the last one.
    const int scroll = mView->verticalScrollBar()->value();
    if (scroll != mFetchAheadScroll)
        mFetchAheadUp = scroll < mFetchAheadScroll;
    mFetchAheadScroll = scroll;
    const double top = mFetchAheadUp ? visible.top() - visible.height() : visible.bottom();
    const double bottom = mFetchAheadUp ? visible.top() : visible.bottom() + visible.height();
    // Slots run top to bottom in index order.
    const auto first = std::partition_point(mSlots.cbegin(), mSlots.cend(),
                                            [top](const Slot &slot) { return slot.rect.bottom() <= top; });
    QList<int> indices;
    QList<QSizeF> sizes;
    for (auto it = first; it != mSlots.cend() && it->rect.top() < bottom; ++it) {
        indices.append(int(it - mSlots.cbegin()));
        sizes.append(it->thumbSize);
    }
    // Small scroll steps often cover the same slots, and the delegate is not asked twice in a row
    // for the same list. An empty list is passed on as well when the previous one was not empty.
    if (indices == mFetchedAhead)
        return;
    mFetchedAhead = indices;
    mDelegate->gridFetchAhead(indices, sizes);
}

int GridGraphics::gridIndexForScenePos(const QPointF &scenePos) const
{
    if (!scene())
        return -1;
    // Items that ignore transformations have no fixed size in the scene, so the hit test needs the
    // view's transform.
    const QTransform transform = mView ? mView->transform() : QTransform();
    const QList<QGraphicsItem *> found =
        scene()->items(scenePos, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder, transform);
    for (QGraphicsItem *item : found) {
        // Only frames count, so a point on no frame, such as the space between two cells, gives
        // -1.
        if (auto *frame = dynamic_cast<GridThumbGraphics *>(item))
            return frame->gridContainer()->index();
    }
    return -1;
}

bool GridGraphics::animationIsRunning() const
{
    return mAnimationGroup && mAnimationGroup->state() == QAbstractAnimation::Running;
}

void GridGraphics::scrollTo(int index)
{
    if (!mView)
        return;
    mView->setLoadNextItemsDisabled(true);
    // Makes a lazy cell that is still missing, as there would be nothing to centre on otherwise.
    GridContainerGraphics *container = containerForIndex(index);
    if (GridDelegateItem *cell = container ? container->delegateItem() : nullptr) {
        mView->centerOn(cell);
        mView->setFocus(Qt::OtherFocusReason);
    }
    // Reached for an invalid index too: softRefresh relies on this call to lift the hold it left
    // in place.
    mView->setLoadNextItemsDisabled(false);
}

void GridGraphics::onViewResize()
{
    recalculateLayout();
}

void GridGraphics::onLayoutPrivate()
{
    recalculateLayout();
}

double GridGraphics::offsetX() const
{
    return std::max(15.0, mViewportInsets.x());
}

double GridGraphics::offsetY() const
{
    return std::max(0.0, mViewportInsets.y());
}

// The width the columns share: a view 800 wide with a horizontal inset of up to 15 leaves 770.
double GridGraphics::effectiveWidth() const
{
    return mView ? mView->width() - 2 * offsetX() : 0;
}

// The width a row takes, frames and gaps included: 4 columns of 100 with a spacing of 10 need 4 *
// 108 + 30 = 462.
double GridGraphics::calcEffectiveWidth(double thumbWidth, int columns) const
{
    return columns * (thumbWidth + kFrameMargin) + (columns - 1) * mSpacing.x();
}

// Tries column counts downwards from the limit and returns the first that fits. Thumbnails of 100
// with a spacing of 10 in a width of 462 and a limit of 6 need 698, 580 and then 462, which gives
// 4. One column is the answer even if it does not fit.
int GridGraphics::adjustedColumnCount(double thumbWidth, int limit, double availableWidth) const
{
    for (int k = limit; k >= 2; --k) {
        if (calcEffectiveWidth(thumbWidth, k) <= availableWidth + kFitTolerance * availableWidth)
            return k;
    }
    return 1;
}

// The reverse of calcEffectiveWidth for two or more columns: 462 over 4 columns with a spacing of
// 10 gives (462 - 30 - 32) / 4 = 100. A single column gets the whole width, with no frame margin
// taken off.
double GridGraphics::calcFullFilledThumbWith(int columns, double availableWidth) const
{
    const double frames = columns > 1 ? kFrameMargin * columns : 0;
    return (availableWidth - (columns - 1) * mSpacing.x() - frames) / columns;
}

// Finds the widths that fill the row at zoom 1 and zoom 2, interpolates between them by mZoom, and
// counts the columns that fit the result. With 462 available, a spacing of 10, cells of 100 and
// limits of 4 and 2, the widths are 100 and 218; zoom 1.5 gives 159, of which 2 fit.
void GridGraphics::calcThumbWidthAndColumns(double maxCellWidth, int *columns, double *thumbWidth,
                                            double availableWidth) const
{
    const double h = std::min(availableWidth, maxCellWidth);
    const int t = adjustedColumnCount(h, mColumnsAtZoom1, availableWidth);
    const int v = adjustedColumnCount(h, mColumnsAtZoom2, availableWidth);
    const double wZoom2 = calcFullFilledThumbWith(v, availableWidth);
    const double wZoom1 = calcFullFilledThumbWith(t, availableWidth);
    double start = wZoom1;
    // When the two widths are close, zooming would hardly show, so it starts from the smaller cell
    // width h: with h 100, wZoom1 160 and wZoom2 200, which is below 240, zoom 1 gives 100.
    if (t != v)
        start = wZoom2 < 1.5 * wZoom1 ? h : wZoom1;
    double width = start + (wZoom2 - start) * (mZoom - 1);
    if (mMaxThumbWidth != -1)
        width = std::min(width, double(mMaxThumbWidth));
    // A cap below one pixel would make every cell empty and the column count unbounded.
    width = std::max(1.0, width);
    *thumbWidth = width;
    *columns = adjustedColumnCount(width, int(availableWidth / (width + kFrameMargin) + kFitTolerance), availableWidth);
}

// The item's position carries the slot's corner and its rectangle starts at the origin, so
// children are placed relative to the slot. It uses plain setPos because
// GridContainerGraphics::setCustomPos would also centre the view on the container.
void GridGraphics::setRectHelper(QGraphicsRectItem *item, const QRectF &rect)
{
    item->setPos(rect.topLeft());
    item->setRect(QRectF(QPointF(0, 0), rect.size()));
}

// Computes the slots and places what exists: it shapes each cell by its aspect ratio, derives the
// thumbnail width and columns, scales all cells alike and stacks the rows. While cells are in
// flight it just notes that a pass is due, and onAnimationFinished makes up for it.
void GridGraphics::recalculateLayout()
{
    if (animationIsRunning()) {
        mLayoutSkipped = true;
        return;
    }
    if (ApplicationClipboard::instance()->animationIsRunning())
        return;
    const int cellCount = int(mContainers.size());
    // Enabled placeholders take the slots after the last cell.
    const int n = cellCount + (mLoadingItemsEnabled ? int(mLoadingItems.size()) : 0);
    if (!mDelegate || n < 1) {
        adjustSceneRect(0);
        return;
    }
    const double available = effectiveWidth();
    if (available <= 0) {
        adjustSceneRect(0);
        return;
    }

    // Cells start as squares of the base size and shrink on one side: with a base of 100, a ratio
    // of 0.5 gives 50 x 100 and a ratio of 2 gives 100 x 50. Ratios of zero or less leave the
    // square, and so do placeholders and lazy cells not made yet.
    QList<QSizeF> sizes(n, QSizeF(mBaseCellSize, mBaseCellSize));
    double maxWidth = 0;
    for (int k = 0; k < n; ++k) {
        const GridContainerGraphics *container = k < cellCount ? mContainers.at(k) : nullptr;
        if (const GridDelegateItem *cell = container ? container->delegateItem() : nullptr) {
            const double ratio = cell->gridAspectRatio();
            if (ratio > 0 && ratio < 1)
                sizes[k].setWidth(sizes[k].width() * ratio);
            else if (ratio > 1)
                sizes[k].setHeight(sizes[k].height() / ratio);
        }
        maxWidth = std::max(maxWidth, sizes[k].width());
    }

    int columns = 1;
    double thumbWidth = 0;
    calcThumbWidthAndColumns(maxWidth, &columns, &thumbWidth, available);
    mColumns = columns;
    // Rounds up: 10 slots in 4 columns make 3 rows.
    mRows = (n + columns - 1) / columns;
    // One factor for all, so the widest cell gets exactly thumbWidth and the others keep their
    // proportion to it.
    const double scale = thumbWidth / maxWidth;
    for (QSizeF &size : sizes)
        size *= scale;

    const double columnWidth = available / columns;
    const double insetX = std::max(0.0, mViewportInsets.x());
    const double insetY = offsetY();
    const double captionHeight = mShowCaptions ? mCaptionHeight : 0;
    const double spacingY = mSpacing.y();

    // Drops the flights of the previous layout, so the group holds only those added below.
    mAnimationGroup->clear();
    // Placeholders get no entry, so the slots match mContainers index for index.
    mSlots.resize(cellCount);
    double top = 0;
    double contentHeight = 0;
    for (int row = 0; row < mRows; ++row) {
        const int first = row * columns;
        const int last = std::min(n, first + columns);
        double tallest = 0;
        for (int k = first; k < last; ++k)
            tallest = std::max(tallest, sizes.at(k).height());
        const double frameHeight = tallest + kFrameMargin;
        double height = 0;
        double anchorY = 0;
        // Neighbouring rows share a gap of spacingY, half from each, and the outer edges carry the
        // inset. With a caption of 20, frames of 108, a spacing of 10 and no inset, three rows are
        // 133, 138 and 133 high. A single row is handled as the first.
        if (row == 0) {
            height = captionHeight + frameHeight + insetY + spacingY / 2;
            anchorY = frameHeight + insetY;
        } else if (row < mRows - 1) {
            height = captionHeight + frameHeight + spacingY;
            anchorY = frameHeight + spacingY / 2;
        } else {
            height = captionHeight + frameHeight + spacingY / 2 + insetY;
            anchorY = frameHeight + spacingY / 2;
        }
        for (int k = first; k < last; ++k) {
            const double x = (k % columns) * columnWidth + insetX;
            if (k >= cellCount) {
                GridContainerLoadingGraphics *placeholder = mLoadingItems.at(k - cellCount);
                placeholder->setCustomPos(QPointF(x, top));
                // Placeholders have no caption, so its height is left off and the square is
                // centred where the cells are.
                placeholder->setCustomRect(QRectF(0, 0, columnWidth, height - captionHeight));
                continue;
            }
            mSlots[k] = Slot{QRectF(x, top, columnWidth, height), QPointF(columnWidth / 2, anchorY), sizes.at(k),
                             columnWidth, captionHeight};
            // For a lazy cell not made yet, the recorded slot is enough; containerForIndex uses it
            // later.
            if (GridContainerGraphics *container = mContainers.at(k))
                placeContainer(container, k, mAnimatedIndices.contains(k));
        }
        top += height;
        contentHeight += height;
    }
    // adjustSceneRect adds the insets back, so they are not counted twice.
    contentHeight -= 2 * insetY;
    adjustSceneRect(contentHeight);
    // Needs the new slots and the new scene rectangle, so it comes after both.
    makeContainersNearView();
    mFetchAheadTimer.start();
    mBlockCalcLayout = false;
    // Started only with cells to move, because the finished handler scrolls to the last cell.
    if (mAnimationGroup->animationCount() > 0)
        mAnimationGroup->start();
}

void GridGraphics::setRectHelperAnimated(QAnimationGroup *group, CustomGraphicsRectItem *item, const QRectF &rect)
{
    // The size is final at once; only the position travels.
    item->setRect(QRectF(QPointF(0, 0), rect.size()));
    auto *animation = new QPropertyAnimation(item, "mCustomPos");
    animation->setStartValue(item->pos());
    animation->setEndValue(rect.topLeft());
    animation->setDuration(1000);
    // This curve overshoots the target a little before settling. The group takes ownership of the
    // animation added below.
    animation->setEasingCurve(QEasingCurve::OutBack);
    group->addAnimation(animation);
}

void GridGraphics::onAnimationFinished()
{
    // Replaced, not reused: the finished group still runs its own signal.
    mAnimationGroup->deleteLater();
    newAnimationGroup();
    if (!mContainers.isEmpty() && mView) {
        if (GridDelegateItem *cell = gridItemForIndex(int(mContainers.size()) - 1))
            mView->centerOn(cell);
    }
    // Emptied before the catch-up layout, which would otherwise send the same cells flying again.
    mAnimatedIndices.clear();
    // A resize or rebuild during the flight was skipped; without this pass the cells would
    // keep the old layout until the next one.
    if (mLayoutSkipped) {
        mLayoutSkipped = false;
        recalculateLayout();
    }
}

// Sizes the scene in one of two ways: with mAdjustViewHeight the view is fixed to the height of
// the content, otherwise the scene is at least as high as the view and scrolls beyond that.
void GridGraphics::adjustSceneRect(double contentHeight)
{
    if (!mView)
        return;
    double sceneHeight = 0;
    if (mAdjustViewHeight && !mContainers.isEmpty() && (mContainers.last() || mSlots.size() == mContainers.size())) {
        const GridContainerGraphics *last = mContainers.last();
        // A last cell that is still unmade is measured by its slot.
        const QRectF slot = last ? QRectF(last->pos(), last->rect().size()) : mSlots.last().rect;
        const double height = offsetY() + slot.y() + slot.height();
        // Adding one before the cut keeps the view no lower than the scene: 240.5 becomes 241. The
        // new height can send a Resize back into recalculateLayout, which at an unchanged width
        // arrives at the same height.
        mView->setFixedHeight(int(height + 1));
        sceneHeight = height;
    } else {
        sceneHeight = std::max(double(mView->height()), 2 * offsetY() + contentHeight);
    }
    double sceneWidth = mView->width();
    // A vertical scroll bar will show, and a scene of full width would then need a horizontal one
    // too.
    if (mView->height() < sceneHeight)
        sceneWidth -= vScrollBarSpace();
    setRect(0, 0, sceneWidth, sceneHeight);
    mView->setSceneRect(rect());
}

void GridGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (mEmptyPaintCallback && delegateCount() == 0)
        mEmptyPaintCallback(painter, option, widget);
}

void GridGraphics::didClickOnIndex(int index, QGraphicsSceneMouseEvent *event)
{
    if (mDelegate)
        mDelegate->gridDidClickOnIndex(index);
    if (event && event->button() == Qt::LeftButton)
        mPressPos = event->pos();
}

void GridGraphics::didDoubleClickOnIndex(int index)
{
    if (mDelegate)
        mDelegate->gridDidDoubleClickOnIndex(index);
}

void GridGraphics::didMoveMouseOnIndex(int index, QGraphicsSceneMouseEvent *event)
{
    if (mDelegate)
        mDelegate->gridDidMoveMouseOnIndex(index);
    if (event)
        mouseMoveEvent(event);
}

void GridGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The distance is the sum of both axes: with a drag distance of 10, a move of (6, 5) makes 11
    // and starts the drag.
    const QPointF delta = event->pos() - mPressPos;
    if (std::abs(delta.x()) + std::abs(delta.y()) < QApplication::startDragDistance())
        return;
    GridDelegateItem *first = mSelection.isEmpty() ? nullptr : gridItemForIndex(mSelection.first());
    if (!mSortable || !first) {
        QGraphicsRectItem::mouseMoveEvent(event);
        return;
    }
    // The indices and the thumbnail are taken before endSelection, whose signal lets listeners
    // change the selection or the cells.
    const QList<int> indices = mSelection;
    const QPixmap thumbnail = first->gridDragThumbnail(kDragThumbnailSize);
    // The frame that took the press keeps the mouse; its release never comes once the drag
    // has eaten it, so the press batch is closed here.
    if (QGraphicsScene *graphicsScene = scene()) {
        if (QGraphicsItem *grabber = graphicsScene->mouseGrabberItem())
            grabber->ungrabMouse();
    }
    if (mSelectionBatch)
        endSelection();
    DragManager::instance()->startGridSortDrag(indices, thumbnail, mView);
}

// Moves the selection to a single neighbour. Left, Up and Down count from the lowest selected
// index, Right from the highest: with {2, 5} in 10 cells and 4 columns, Left gives 1, Right and
// Down give 6, and Up does nothing. Without a selection the keys have no effect.
void GridGraphics::selectNextItem(Qt::Key key)
{
    if (mSelection.isEmpty())
        return;
    const int n = int(mContainers.size());
    const int first = mSelection.first();
    const int last = mSelection.last();
    int target = -1;
    switch (key) {
    case Qt::Key_Left:
        if (first > 0)
            target = first - 1;
        break;
    case Qt::Key_Up:
        if (first - mColumns >= 0)
            target = first - mColumns;
        break;
    case Qt::Key_Right:
        if (last < n - 1)
            target = last + 1;
        break;
    case Qt::Key_Down:
        if (first + mColumns < n)
            target = first + mColumns;
        break;
    default:
        break;
    }
    // Without columns (no layout yet) Up and Down stay where they are.
    if (target < 0 || target >= n || ((key == Qt::Key_Up || key == Qt::Key_Down) && mColumns < 1))
        return;
    beginSelection();
    // Makes the target if it is missing, since the loop passes over nulls and would then select
    // nothing.
    containerForIndex(target);
    for (GridContainerGraphics *container : std::as_const(mContainers)) {
        if (container)
            container->setGridSelected(container->index() == target, false);
    }
    endSelection();
    QMetaObject::invokeMethod(this, "scrollTo", Qt::QueuedConnection, Q_ARG(int, target));
}

// Creates every container that lazy mode has left out, so on a long list this costs as much as a
// full build.
void GridGraphics::selectAll()
{
    beginSelection();
    for (int i = 0; i < mContainers.size(); ++i)
        containerForIndex(i)->setGridSelected(true, false);
    endSelection();
}

// Offers the key to the delegate first and then handles deletion, arrows and select all. The
// result tells eventFilter whether to keep the event from the view.
bool GridGraphics::handleKeyPress(QKeyEvent *event)
{
    // Key events arrive accepted, so the mark is removed first; if it is set afterwards, the
    // delegate took the key.
    event->ignore();
    if (mDelegate) {
        mDelegate->gridDidKeyPress(event);
        if (event->isAccepted())
            return true;
    }
    const int key = event->key();
    if (mDeleteKey && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        if (!mSelection.isEmpty() && mDelegate)
            mDelegate->gridWillDeleteIndices(mSelection);
        // The key is used up even with nothing selected, so it does not go on to the view.
        event->accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape stays unaccepted after the signal, so the view still receives it.
        Q_EMIT gridSelectionAbort();
    } else if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
        selectNextItem(Qt::Key(key));
        event->accept();
        return true;
    }
    if (!event->isAccepted() && event->matches(QKeySequence::SelectAll) && mSelectionMode == SelectionMulti) {
        selectAll();
        event->accept();
    }
    return event->isAccepted();
}

bool GridGraphics::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the view is being destroyed it still sends events here.
    const QEvent::Type type = event->type();
    // Falls through without returning true, as the view has to handle its own resize as well.
    if (type == QEvent::Resize && mView && watched == mView.data())
        onViewResize();
    if (type == QEvent::KeyPress && mView && watched == mView.data() && !mDestroying) {
        if (handleKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
    }
    if (type == QEvent::ShortcutOverride && mView && watched == mView.data()) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const bool deleteKey = mDeleteKey && (keyEvent->key() == Qt::Key_Delete || keyEvent->key() == Qt::Key_Backspace)
                               && (keyEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // The grid, not a window shortcut, takes these keys while it has the focus: the Edit
        // menu's Delete would otherwise remove the editor's boxes instead of the grid's cells.
        if (keyEvent->matches(QKeySequence::SelectAll) || deleteKey) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which then
            // arrives at handleKeyPress.
            keyEvent->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Brings the selection in line with the clicked cell before the delegate is asked for its menu, so
// the delegate can read it. A menu opened from the keyboard leaves the selection alone.
void GridGraphics::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    const int index = gridIndexForScenePos(event->scenePos());
    if (mSelectionMode != SelectionNone && event->reason() == QGraphicsSceneContextMenuEvent::Mouse) {
        const bool extending = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        GridContainerGraphics *container = index >= 0 && index < mContainers.size() ? mContainers.at(index) : nullptr;
        if (!container) {
            if (!extending && scene())
                scene()->clearSelection();
        } else if (mSelectionMode == SelectionSingle) {
            if (!container->isGridSelected())
                setSelectedIndices({index});
        } else if (!extending) {
            // A plain right click selects just this cell, even if it was one of several selected.
            setSelectedIndices({index});
        } else if (!container->isGridSelected()) {
            container->setGridSelected(true, false);
        }
    }
    if (mDelegate) {
        mDelegate->gridContextMenuEvent(index, event->screenPos());
        event->accept();
    }
}

// Turns a point into an insertion index: left of a cell's centre means before it, right of it
// means after. For cell 3 reaching from x 400 to 500, 440 gives 3 and 460 gives 4. The container
// is returned too, because an index at a row's end does not tell which row was meant.
GridGraphics::Destinator GridGraphics::dragDropIndexForScenePos(const QPointF &scenePos) const
{
    Destinator destination;
    if (!scene())
        return destination;
    const QTransform transform = mView ? mView->transform() : QTransform();
    const QList<QGraphicsItem *> found =
        scene()->items(scenePos, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder, transform);
    for (QGraphicsItem *item : found) {
        auto *container = dynamic_cast<GridContainerGraphics *>(item);
        if (!container || container->grid() != this || !container->delegateItem())
            continue;
        const GridDelegateItem *cell = container->delegateItem();
        const QRectF cellRect = cell->mapRectToScene(cell->rect());
        destination.index = scenePos.x() <= cellRect.center().x() ? container->index() : container->index() + 1;
        destination.container = container;
        return destination;
    }
    if (mAcceptDrops || mSortable) {
        // Away from the cells, the drop goes to the end of the list. The last container may be
        // null in lazy mode, and then no marker is shown.
        destination.index = int(mContainers.size());
        destination.container = mContainers.isEmpty() ? nullptr : mContainers.last();
    }
    return destination;
}

void GridGraphics::showDragDestinationIndication(const Destinator &destination)
{
    GridContainerGraphics *target = destination.container;
    const int n = int(mContainers.size());
    if (destination.index == -1 || !target || mColumns < 1 || target->index() >= n) {
        mDragIndicator->hide();
        return;
    }
    // The row comes from the container hit, not from the insertion index: with 4 columns, dropping
    // behind cell 3 gives index 4, but the marker belongs at the end of row 0.
    const int row = target->index() / mColumns;
    const int end = std::min(n, (row + 1) * mColumns);
    const GridDelegateItem *left = nullptr;
    const GridDelegateItem *right = nullptr;
    // Finds the row's last cell before the insertion index and its first one at or after it. The
    // marker stands midway between them, or just outside the one that exists.
    for (int k = row * mColumns; k < end; ++k) {
        const GridDelegateItem *cell = gridItemForIndex(k);
        if (!cell)
            continue;
        if (k < destination.index)
            left = cell;
        else if (!right)
            right = cell;
    }
    auto corner = [this](const GridDelegateItem *cell, const QPointF &point) { return mapFromItem(cell, point); };
    double x = 0;
    double top = 0;
    double bottom = 0;
    if (left && right) {
        const QPointF leftTop = corner(left, left->rect().topRight());
        const QPointF rightBottom = corner(right, right->rect().bottomLeft());
        x = (leftTop.x() + rightBottom.x()) / 2;
        top = leftTop.y();
        bottom = rightBottom.y();
    } else if (left) {
        const QPointF topRight = corner(left, left->rect().topRight());
        x = topRight.x() + kMarkerOutside;
        top = topRight.y();
        bottom = corner(left, left->rect().bottomRight()).y();
    } else if (right) {
        const QPointF topLeft = corner(right, right->rect().topLeft());
        x = topLeft.x() - kMarkerOutside;
        top = topLeft.y();
        bottom = corner(right, right->rect().bottomLeft()).y();
    } else {
        mDragIndicator->hide();
        return;
    }
    mDragIndicator->show(QPointF(x, top), bottom - top);
}

// Shared by drag enter and move. A grid sort payload is accepted wherever an insertion index
// exists; for other data the delegate decides by accepting the event, and a refusal takes the
// marker away.
void GridGraphics::handleDrag(QGraphicsSceneDragDropEvent *event)
{
    Destinator destination;
    if (qobject_cast<const GridSortMimeData *>(event->mimeData())) {
        destination = dragDropIndexForScenePos(event->scenePos());
        event->setAccepted(destination.index != -1);
    } else if (mDelegate) {
        destination = dragDropIndexForScenePos(event->scenePos());
        mDelegate->gridDidDrag(event, destination.index);
        if (!event->isAccepted())
            destination = Destinator();
    } else {
        event->ignore();
    }
    showDragDestinationIndication(destination);
}

void GridGraphics::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    handleDrag(event);
    if (!event->isAccepted())
        QGraphicsRectItem::dragEnterEvent(event);
}

void GridGraphics::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    handleDrag(event);
    if (!event->isAccepted())
        QGraphicsRectItem::dragMoveEvent(event);
}

void GridGraphics::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    QGraphicsRectItem::dragLeaveEvent(event);
    mDragIndicator->hide();
}

// Works out the destination again from the drop position and hands it to the delegate. The marker
// is hidden on every path, whether or not the drop was accepted.
void GridGraphics::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (const auto *payload = qobject_cast<const GridSortMimeData *>(event->mimeData())) {
        const Destinator destination = dragDropIndexForScenePos(event->scenePos());
        const QList<int> indices = payload->indices();
        // The grid moves nothing itself: the delegate reorders its data and refreshes.
        if (!indices.isEmpty() && destination.index != -1 && mDelegate) {
            mDelegate->gridWillMoveIndices(indices, destination.index);
            event->accept();
        } else {
            event->ignore();
        }
    } else if (mDelegate) {
        mDelegate->gridDidDrop(event, dragDropIndexForScenePos(event->scenePos()).index);
    } else {
        event->ignore();
    }
    mDragIndicator->hide();
    if (!event->isAccepted())
        QGraphicsRectItem::dropEvent(event);
}

QVariant GridGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // At ItemSceneChange scene() is still the old scene, and at ItemSceneHasChanged it is the new
    // one, so the selection signal moves along with the grid.
    if (change == ItemSceneChange && scene())
        disconnect(scene(), &QGraphicsScene::selectionChanged, this, &GridGraphics::onSceneSelectionChanged);
    if (change == ItemSceneHasChanged && scene())
        connect(scene(), &QGraphicsScene::selectionChanged, this, &GridGraphics::onSceneSelectionChanged,
                Qt::UniqueConnection);
    return QGraphicsRectItem::itemChange(change, value);
}
