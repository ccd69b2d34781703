#include "widgets/toolkit/GridGraphics.h"

#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

GridGraphics::GridGraphics(AutoScrollGraphicsView *view, GridGraphicsDelegate *delegate)
    : mView(view)
    , mDelegate(delegate)
{
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    if (mView) {
        mView->viewport()->installEventFilter(this);
        mView->setDragMode(QGraphicsView::RubberBandDrag);
    }
}

GridGraphics::~GridGraphics()
{
    if (mView)
        mView->viewport()->removeEventFilter(this);
}

void GridGraphics::setFeatures(bool first, bool acceptDrops, bool captions)
{
    mFeature = first;
    mAcceptDrops = acceptDrops;
    mCaptions = captions;
    setAcceptDrops(acceptDrops);
}

void GridGraphics::setSelectionMode(SelectionMode mode)
{
    mSelectionMode = mode;
    if (mView)
        mView->setDragMode(mode == SelectionMulti ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
}

void GridGraphics::setPolicy(int baseWidth, int minColumns, int maxColumns, double scale, int maxWidth)
{
    mBaseWidth = qMax(1, baseWidth);
    mMinColumns = qMax(1, minColumns);
    mMaxColumns = qMax(mMinColumns, maxColumns);
    mScale = qBound(1.0, scale, 2.0);
    mMaxWidth = maxWidth;
    layoutItems();
}

void GridGraphics::setSpacing(const QPointF &spacing)
{
    if (spacing == mSpacing)
        return;
    mSpacing = spacing;
    layoutItems();
}

void GridGraphics::setViewportInsets(const QPointF &insets)
{
    if (insets == mInsets)
        return;
    mInsets = insets;
    layoutItems();
}

QList<int> GridGraphics::selectedIndexes() const
{
    QList<int> indexes;
    for (GridDelegateItem *item : mItems) {
        if (item->isGridSelected())
            indexes.append(item->index());
    }
    return indexes;
}

void GridGraphics::refresh(bool keepSelection)
{
    const QList<int> previous = selectedIndexes();
    qDeleteAll(mItems);
    mItems.clear();
    const int count = mDelegate ? mDelegate->gridCount() : 0;
    for (int index = 0; index < count; ++index) {
        bool selected = false;
        GridDelegateItem *item = mDelegate->gridCreateDelegateItemForIndex(index, &selected);
        if (!item)
            continue;
        item->setParentItem(this);
        item->setGridSelected(keepSelection ? previous.contains(index) : selected);
        mItems.append(item);
    }
    layoutItems();
}

double GridGraphics::cellWidth() const
{
    double width = mBaseWidth * mScale;
    if (mMaxWidth > 0)
        width = qMin(width, double(mMaxWidth));
    return width;
}

int GridGraphics::columnCount(double width) const
{
    const double available = mView ? mView->viewport()->width() - 2 * mInsets.x() : 0;
    const int fitting = int(std::floor((available + mSpacing.x()) / (width + mSpacing.x())));
    return qBound(mMinColumns, fitting, mMaxColumns);
}

void GridGraphics::layoutItems()
{
    const double width = cellWidth();
    const int columns = columnCount(width);
    const int rows = (int(mItems.size()) + columns - 1) / columns;
    for (int i = 0; i < mItems.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        mItems[i]->setRect(0, 0, width, width);
        mItems[i]->setPos(mInsets.x() + column * (width + mSpacing.x()), mInsets.y() + row * (width + mSpacing.y()));
    }
    const double contentWidth = 2 * mInsets.x() + columns * width + (columns - 1) * mSpacing.x();
    const double contentHeight = rows > 0 ? 2 * mInsets.y() + rows * width + (rows - 1) * mSpacing.y() : 0;
    setRect(0, 0, contentWidth, contentHeight);
    if (scene())
        scene()->setSceneRect(rect());

    if (mAdjustViewHeight && mView && !mItems.isEmpty()) {
        const double bottom = mItems.last()->pos().y() + width;
        mView->setFixedHeight(int(std::ceil(bottom)) + 1 + 2 * mView->frameWidth());
    }
}

bool GridGraphics::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the view is being destroyed its viewport still sends events here.
    if (event->type() == QEvent::Resize && mView && watched == mView->viewport())
        layoutItems();
    return QObject::eventFilter(watched, event);
}

void GridGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    for (GridDelegateItem *item : mItems) {
        if (!item->sceneBoundingRect().contains(event->scenePos()))
            continue;
        if (mSelectionMode == SelectionSingle) {
            for (GridDelegateItem *other : mItems)
                other->setGridSelected(other == item);
        } else if (mSelectionMode == SelectionMulti) {
            item->setGridSelected(!item->isGridSelected());
        }
        if (mDelegate)
            mDelegate->gridDidClickOnIndex(item->index());
        event->accept();
        return;
    }
    event->ignore();
}
