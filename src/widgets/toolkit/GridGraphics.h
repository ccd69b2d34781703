#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsRectItem>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QTransform>

class QKeyEvent;

#include <functional>

#include "widgets/toolkit/AutoScrollGraphicsView.h"

class CustomGraphicsRectItem;
class GridContainerGraphics;
class GridContainerLoadingGraphics;
class GridDelegateItem;
class GridGraphicsDelegate;
class PixmapGridItem;
class QAnimationGroup;
class QParallelAnimationGroup;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class SheetDragIndicatorGraphics;

// The thumbnail grid: one item in the scene of an AutoScrollGraphicsView that asks its delegate
// for the cells, wraps each in a container with a selection frame and a caption, lays them out
// in columns from a policy, the view's width and a zoom factor, keeps the selection and sizes
// the scene.
class GridGraphics : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    enum SelectionMode { SelectionNone = 0, SelectionSingle = 1, SelectionMulti = 2 };
    // Cells of about 100, 150 and 250 pixels.
    enum ZoomScale { ZoomScaleSmall = 0, ZoomScaleMedium = 1, ZoomScaleLarge = 2 };
    Q_ENUM(SelectionMode)
    Q_ENUM(ZoomScale)

    // Where a drag over the grid would drop: the index to insert at (-1 for none) and the
    // container it was found from.
    struct Destinator {
        int index = -1;
        GridContainerGraphics *container = nullptr;
    };

    using PaintCallback = std::function<void(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)>;

    GridGraphics(AutoScrollGraphicsView *view, GridGraphicsDelegate *delegate);
    ~GridGraphics() override;

    AutoScrollGraphicsView *view() const { return mView; }
    // The part of the scene the view shows; every cell asks on each scroll step, so it is
    // worked out once per scroll position, size and zoom.
    QRectF visibleSceneRect() const;
    GridGraphicsDelegate *delegate() const { return mDelegate; }
    // The cell hears of each step of the view's vertical scroll bar, in the order the cells
    // were added: one connection for the whole grid instead of one per cell.
    void addScrollListener(PixmapGridItem *cell);

    // Base cell size, columns at zoom 1 and at zoom 2, the zoom (clamped to [1, 2]) and the
    // largest thumbnail width (-1 for none).
    void setPolicy(int baseSize, int columnsAtZoom1, int columnsAtZoom2, double zoom, int maxThumbWidth);
    int baseCellSize() const { return mBaseCellSize; }
    int columnsAtZoom1() const { return mColumnsAtZoom1; }
    int columnsAtZoom2() const { return mColumnsAtZoom2; }
    void setFeatures(bool deleteKey, bool acceptDrops, bool showCaptions);
    bool deleteKeyEnabled() const { return mDeleteKey; }
    // After setFeatures, which turns sorting off.
    void setCanSortIndices(bool sortable);
    bool canSortIndices() const { return mSortable; }
    void setLoadingItemsEnabled(bool enabled);
    bool loadingItemsEnabled() const { return mLoadingItemsEnabled; }
    const QList<GridContainerLoadingGraphics *> &loadingItems() const { return mLoadingItems; }
    // The containers of these indices fly into place in the next layout.
    void animateNewItems(const QList<int> &indices);
    void setLook(const QColor &selection, const QFont &captionFont, const QColor &selectedFill,
                 bool bottomAlignPixmaps);
    void setSpacing(const QPointF &spacing);
    void setViewportInsets(const QPointF &insets);
    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const { return mSelectionMode; }
    void setEmtpyPaintCallback(const PaintCallback &callback);
    void setBlockCalcLayout(bool block) { mBlockCalcLayout = block; }
    // Lazy grids make a container only once its slot comes near the view (or it is selected or
    // scrolled to); the layout still places every slot. Set before the first refresh.
    void setLazyContainers(bool lazy);
    bool lazyContainers() const { return mLazy; }

    // Rebuilds every container from the delegate and lays out; with true the first selected
    // cell (or cell 0) comes up selected unless the delegate asks for another.
    void refresh(bool keepSelection);
    void softRefresh(bool keepSelection);
    void clear();

    QList<int> selectedIndices() const { return mSelection; }
    void setSelectedIndices(const QList<int> &indices);
    void beginSelection();
    void endSelection();
    void selectGridIndex(int index, bool selected);
    void selectNextItem(Qt::Key key);

    // The cell of a container already made; a lazy grid gives null for one not made yet.
    GridDelegateItem *gridItemForIndex(int index) const;
    // The container of the index, made now in a lazy grid; null out of range.
    GridContainerGraphics *containerForIndex(int index);
    int gridIndexForScenePos(const QPointF &scenePos) const;
    // One entry per index; in a lazy grid the ones not made yet are null.
    const QList<GridContainerGraphics *> &containers() const { return mContainers; }
    bool animationIsRunning() const;

    Destinator dragDropIndexForScenePos(const QPointF &scenePos) const;
    void showDragDestinationIndication(const Destinator &destination);
    SheetDragIndicatorGraphics *dragIndicator() const { return mDragIndicator; }

    // The look and layout state the containers and cells read.
    QPointF spacing() const { return mSpacing; }
    QPointF viewportInsets() const { return mViewportInsets; }
    double zoom() const { return mZoom; }
    int columns() const { return mColumns; }
    int rows() const { return mRows; }
    bool fastScale() const { return mFastScale; }
    bool showCaptions() const { return mShowCaptions; }
    double gridCaptionHeight() const { return mCaptionHeight; }
    QColor selectionColor() const { return mSelectionColor; }
    QPen selectionPen() const { return mSelectionPen; }
    QFont captionFont() const { return mCaptionFont; }
    QColor selectedFillColor() const { return mSelectedFillColor; }
    QString delegateCaptionForIndex(int index) const;
    GridDelegateItem *delegateItemForIndex(int index, bool *selected) const;

    void didClickOnIndex(int index, QGraphicsSceneMouseEvent *event);
    void didDoubleClickOnIndex(int index);
    void didMoveMouseOnIndex(int index, QGraphicsSceneMouseEvent *event);
    QPointF pressPosition() const { return mPressPos; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // When set, the view's fixed height follows the content, so the view never scrolls.
    bool mAdjustViewHeight = false;
    // Read by the pixmap cells: pictures stand on the bottom of their cell.
    bool mBottomAlignPixmaps = false;

Q_SIGNALS:
    void gridSelectionChanged();
    void gridSelectionAbort();

public Q_SLOTS:
    void setZoomScale(double zoom);
    void setZoomScale(GridGraphics::ZoomScale scale);
    void scrollTo(int index);
    void onViewResize();
    void onLayoutPrivate();
    void onSceneSelectionChanged();
    void onAnimationFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    void recalculateLayout();
    void calcThumbWidthAndColumns(double maxCellWidth, int *columns, double *thumbWidth, double availableWidth) const;
    int adjustedColumnCount(double thumbWidth, int limit, double availableWidth) const;
    double calcFullFilledThumbWith(int columns, double availableWidth) const;
    double calcEffectiveWidth(double thumbWidth, int columns) const;
    double effectiveWidth() const;
    double offsetX() const;
    double offsetY() const;
    double vScrollBarSpace() const { return 15; }
    void adjustSceneRect(double contentHeight);
    static void setRectHelper(QGraphicsRectItem *item, const QRectF &rect);
    void setRectHelperAnimated(QAnimationGroup *group, CustomGraphicsRectItem *item, const QRectF &rect);
    void handleDrag(QGraphicsSceneDragDropEvent *event);
    bool handleKeyPress(QKeyEvent *event);
    void selectAll();
    void newAnimationGroup();
    int delegateCount() const;
    void onFastScaleTimeout();
    void onVerticalScrollValueChanged(int value);
    void placeContainer(GridContainerGraphics *container, int index, bool animated);
    void makeContainersNearView();
    void fetchAhead();

    // The view may go before the scene that holds this grid.
    QPointer<AutoScrollGraphicsView> mView;
    struct VisibleRectCache {
        QPoint scroll;
        QSize viewport;
        QTransform transform;
        QRectF rect;
        bool valid = false;
    };
    mutable VisibleRectCache mVisibleRectCache;
    // Deleted cells leave null entries, dropped at the next scroll step.
    QList<QPointer<PixmapGridItem>> mScrollListeners;
    bool mScrollListenersConnected = false;
    int mScrollDispatchDepth = 0;
    GridGraphicsDelegate *mDelegate = nullptr;
    PaintCallback mEmptyPaintCallback;
    QPointF mViewportInsets = QPointF(10, 10);
    double mCaptionHeight = 30;
    QPointF mSpacing = QPointF(10, 10);
    double mZoom = 1.0;
    QTimer mFastScaleTimer;
    bool mFastScale = false;
    SelectionMode mSelectionMode = SelectionMulti;
    int mColumns = 0;
    int mRows = 0;
    int mBaseCellSize = 50;
    int mMaxThumbWidth = -1;
    int mColumnsAtZoom1 = 3;
    int mColumnsAtZoom2 = 1;
    QColor mSelectionColor;
    QPen mSelectionPen;
    QFont mCaptionFont;
    QColor mSelectedFillColor = Qt::transparent;
    bool mDeleteKey = false;
    bool mAcceptDrops = false;
    bool mShowCaptions = false;
    bool mSortable = false;
    bool mDestroying = false;
    QList<int> mSelection;
    QList<int> mSelectionSnapshot;
    bool mSelectionBatch = false;
    QList<GridContainerGraphics *> mContainers;
    bool mBlockCalcLayout = false;
    QParallelAnimationGroup *mAnimationGroup = nullptr;
    QList<int> mPendingSelection;
    QPointF mPressPos;
    SheetDragIndicatorGraphics *mDragIndicator = nullptr;
    QList<GridContainerLoadingGraphics *> mLoadingItems;
    bool mLoadingItemsEnabled = false;
    QList<int> mAnimatedIndices;
    bool mLayoutSkipped = false;
    // Where the last layout put each index, for the containers a lazy grid makes later.
    struct Slot {
        QRectF rect;
        QPointF anchor;
        QSizeF thumbSize;
        double columnWidth = 0;
        double captionHeight = 0;
    };
    QList<Slot> mSlots;
    bool mLazy = false;
    // One pass per event-loop turn however many scroll steps it brings.
    QTimer mFetchAheadTimer;
    int mFetchAheadScroll = 0;
    bool mFetchAheadUp = false;
    QList<int> mFetchedAhead;
};
