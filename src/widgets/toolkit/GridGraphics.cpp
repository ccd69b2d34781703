#include "widgets/toolkit/GridGraphics.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridCaptionGraphics.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/GridThumbGraphics.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QParallelAnimationGroup>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFastScaleDelay = 100;
constexpr double kFrameMargin = 8;
// Thumbnail edges that fill k columns exactly must still fit k columns after rounding.
constexpr double kFitTolerance = 1e-9;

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
    setFlag(QGraphicsItem::ItemHasNoContents);
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    if (mView) {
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

    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setPointSize(int(_platformFontSize(12)));
    setLook(UserDefault::selectionColor(), captionFont, Qt::transparent, false);
    mAnimationGroup = new QParallelAnimationGroup(this);
}

GridGraphics::~GridGraphics()
{
    mDestroying = true;
    mFastScaleTimer.stop();
    // The frames that die with the item tree must not reach a half-destroyed grid.
    if (QGraphicsScene *graphicsScene = scene())
        disconnect(graphicsScene, nullptr, this, nullptr);
    if (mView)
        mView->removeEventFilter(this);
}

void GridGraphics::setPolicy(int baseSize, int columnsAtZoom1, int columnsAtZoom2, double zoom, int maxThumbWidth)
{
    // A base below 1 would put infinite sizes into the scene.
    mBaseCellSize = std::max(1, baseSize);
    mColumnsAtZoom1 = columnsAtZoom1;
    mColumnsAtZoom2 = columnsAtZoom2;
    mZoom = std::clamp(zoom, 1.0, 2.0);
    mMaxThumbWidth = maxThumbWidth;
}

void GridGraphics::setFeatures(bool deleteKey, bool acceptDrops, bool showCaptions)
{
    setAcceptDrops(acceptDrops);
    mDeleteKey = deleteKey;
    mAcceptDrops = acceptDrops;
    mShowCaptions = showCaptions;
    mSortable = false;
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
    setFlag(QGraphicsItem::ItemHasNoContents, false);
    update();
}

void GridGraphics::setZoomScale(double zoom)
{
    zoom = std::clamp(zoom, 1.0, 2.0);
    if (zoom == mZoom)
        return;
    mZoom = zoom;
    mFastScale = true;
    mFastScaleTimer.start(kFastScaleDelay);
    softRefresh(false);
}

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

void GridGraphics::refresh(bool keepSelection)
{
    if (!mView || !mDelegate)
        return;
    int remembered = -1;
    if (keepSelection)
        remembered = mSelection.isEmpty() ? 0 : mSelection.first();
    clear();
    // The count is asked again after every cell: creating one may change it.
    for (int i = 0; i < mDelegate->gridCount(); ++i) {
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
    mContainers.clear();
    qDeleteAll(containers);
    if (QGraphicsScene *graphicsScene = scene()) {
        // One render lets the scene drop what it still keeps of the removed items.
        QImage flush(10, 10, QImage::Format_Mono);
        QPainter painter(&flush);
        graphicsScene->render(&painter);
    }
    mColumns = 0;
    mRows = 0;
}

void GridGraphics::setSelectedIndices(const QList<int> &indices)
{
    if (QGraphicsScene *graphicsScene = scene())
        graphicsScene->clearSelection();
    QList<GridContainerGraphics *> chosen;
    for (GridContainerGraphics *container : std::as_const(mContainers)) {
        if (indices.contains(container->index()))
            chosen.append(container);
    }
    if (chosen.isEmpty())
        return;
    beginSelection();
    for (GridContainerGraphics *container : std::as_const(chosen))
        container->setGridSelected(true, false);
    endSelection();
}

void GridGraphics::beginSelection()
{
    mSelectionSnapshot = mSelection;
    mSelectionBatch = true;
}

void GridGraphics::endSelection()
{
    mSelectionBatch = false;
    if (mSelection == mSelectionSnapshot)
        return;
    mSelectionSnapshot.clear();
    Q_EMIT gridSelectionChanged();
}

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

GridDelegateItem *GridGraphics::gridItemForIndex(int index) const
{
    if (index < 0 || index >= mContainers.size())
        return nullptr;
    return mContainers.at(index)->delegateItem();
}

int GridGraphics::gridIndexForScenePos(const QPointF &scenePos) const
{
    if (!scene())
        return -1;
    const QTransform transform = mView ? mView->transform() : QTransform();
    const QList<QGraphicsItem *> found =
        scene()->items(scenePos, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder, transform);
    for (QGraphicsItem *item : found) {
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
    if (GridDelegateItem *cell = gridItemForIndex(index)) {
        mView->centerOn(cell);
        mView->setFocus(Qt::OtherFocusReason);
    }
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

double GridGraphics::effectiveWidth() const
{
    return mView ? mView->width() - 2 * offsetX() : 0;
}

double GridGraphics::calcEffectiveWidth(double thumbWidth, int columns) const
{
    return columns * (thumbWidth + kFrameMargin) + (columns - 1) * mSpacing.x();
}

int GridGraphics::adjustedColumnCount(double thumbWidth, int limit, double availableWidth) const
{
    for (int k = limit; k >= 2; --k) {
        if (calcEffectiveWidth(thumbWidth, k) <= availableWidth + kFitTolerance * availableWidth)
            return k;
    }
    return 1;
}

double GridGraphics::calcFullFilledThumbWith(int columns, double availableWidth) const
{
    const double frames = columns > 1 ? kFrameMargin * columns : 0;
    return (availableWidth - (columns - 1) * mSpacing.x() - frames) / columns;
}

void GridGraphics::calcThumbWidthAndColumns(double maxCellWidth, int *columns, double *thumbWidth,
                                            double availableWidth) const
{
    const double h = std::min(availableWidth, maxCellWidth);
    const int t = adjustedColumnCount(h, mColumnsAtZoom1, availableWidth);
    const int v = adjustedColumnCount(h, mColumnsAtZoom2, availableWidth);
    const double wZoom2 = calcFullFilledThumbWith(v, availableWidth);
    const double wZoom1 = calcFullFilledThumbWith(t, availableWidth);
    double start = wZoom1;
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

void GridGraphics::setRectHelper(QGraphicsRectItem *item, const QRectF &rect)
{
    item->setPos(rect.topLeft());
    item->setRect(QRectF(QPointF(0, 0), rect.size()));
}

void GridGraphics::recalculateLayout()
{
    if (animationIsRunning() || ApplicationClipboard::instance()->animationIsRunning())
        return;
    const int n = int(mContainers.size());
    if (!mDelegate || n < 1) {
        adjustSceneRect(0);
        return;
    }
    const double available = effectiveWidth();
    if (available <= 0) {
        adjustSceneRect(0);
        return;
    }

    QList<QSizeF> sizes(n, QSizeF(mBaseCellSize, mBaseCellSize));
    double maxWidth = 0;
    for (int k = 0; k < n; ++k) {
        if (const GridDelegateItem *cell = mContainers.at(k)->delegateItem()) {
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
    mRows = (n + columns - 1) / columns;
    const double scale = thumbWidth / maxWidth;
    for (QSizeF &size : sizes)
        size *= scale;

    const double columnWidth = available / columns;
    const double insetX = std::max(0.0, mViewportInsets.x());
    const double insetY = offsetY();
    const double captionHeight = mShowCaptions ? mCaptionHeight : 0;
    const double spacingY = mSpacing.y();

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
            GridContainerGraphics *container = mContainers.at(k);
            const double x = (k % columns) * columnWidth + insetX;
            setRectHelper(container, QRectF(x, top, columnWidth, height));
            container->setAnchorAndThumbSize(QPointF(columnWidth / 2, anchorY), sizes.at(k), columnWidth,
                                             captionHeight);
        }
        top += height;
        contentHeight += height;
    }
    contentHeight -= 2 * insetY;
    adjustSceneRect(contentHeight);
    mBlockCalcLayout = false;
}

void GridGraphics::adjustSceneRect(double contentHeight)
{
    if (!mView)
        return;
    double sceneHeight = 0;
    if (mAdjustViewHeight && !mContainers.isEmpty()) {
        const GridContainerGraphics *last = mContainers.last();
        const double height = offsetY() + last->pos().y() + last->rect().height();
        mView->setFixedHeight(int(height + 1));
        sceneHeight = height;
    } else {
        sceneHeight = std::max(double(mView->height()), 2 * offsetY() + contentHeight);
    }
    double sceneWidth = mView->width();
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
    (void)event;
    if (mDelegate)
        mDelegate->gridDidMoveMouseOnIndex(index);
}

bool GridGraphics::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the view is being destroyed it still sends events here.
    if (event->type() == QEvent::Resize && mView && watched == mView.data())
        onViewResize();
    return QObject::eventFilter(watched, event);
}

QVariant GridGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneChange && scene())
        disconnect(scene(), &QGraphicsScene::selectionChanged, this, &GridGraphics::onSceneSelectionChanged);
    if (change == ItemSceneHasChanged && scene())
        connect(scene(), &QGraphicsScene::selectionChanged, this, &GridGraphics::onSceneSelectionChanged,
                Qt::UniqueConnection);
    return QGraphicsRectItem::itemChange(change, value);
}
