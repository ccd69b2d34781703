/*
 * Ties one grid slot's frame, cell and caption together. The constructor builds the three
 * children, asking the grid's delegate for the cell; the grid then sets the container's rectangle
 * and calls setAnchorAndThumbSize to place them inside it. Selection normally goes through the
 * frame and comes back by frameSelectionChanged, which updates the flag and the grid's index list.
 * Clicks and moves are passed on to the grid with the container's index.
 */
#include "widgets/toolkit/GridContainerGraphics.h"

#include "widgets/toolkit/GridCaptionGraphics.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridThumbGraphics.h"

GridContainerGraphics::GridContainerGraphics(int index, GridGraphics *grid)
    : CustomGraphicsRectItem(grid)
    , mIndex(index)
    , mGrid(grid)
{
    // Drawn as nothing rather than flagged as contentless: the view then tests the container's
    // own rectangle against what it repaints and, while the children lie inside, passes over
    // them, instead of mapping each frame and cell (they ignore transformations) into the view.
    setPen(Qt::NoPen);
    mFrame = new GridThumbGraphics(this, grid && grid->selectionMode() != GridGraphics::SelectionNone);
    mCaption = new GridCaptionGraphics(this);
    bool requested = false;
    // The delegate can set requested to have this cell selected. The grid reads it through
    // selectionRequested after construction, as the container is not yet in the grid's list at
    // this point.
    mDelegateItem = grid ? grid->delegateItemForIndex(index, &requested) : nullptr;
    mSelectionRequested = requested;
    if (mDelegateItem)
        mDelegateItem->setParentItem(mFrame);
}

void GridContainerGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(painter);
    Q_UNUSED(option);
    Q_UNUSED(widget);
}

void GridContainerGraphics::setCustomRect(const QRectF &rect)
{
    CustomGraphicsRectItem::setCustomRect(rect);
    setRect(rect);
    if (mDelegateItem)
        mDelegateItem->setRect(rect);
    updateChildrenContainment();
}

void GridContainerGraphics::setCustomPos(const QPointF &pos)
{
    CustomGraphicsRectItem::setCustomPos(pos);
    setPos(pos);
    // The view follows a container flying into its place.
    if (mGrid && mGrid->view())
        mGrid->view()->centerOn(this);
}

void GridContainerGraphics::setGridSelected(bool selected, bool direct)
{
    // Not direct: just the frame is told, and mSelected and the grid's list follow in
    // frameSelectionChanged. The direct path below writes both itself and leaves the frame's own
    // selected state alone.
    if (!direct) {
        mFrame->setSelected(selected);
        return;
    }
    mSelected = selected;
    updateLook();
    if (mGrid)
        mGrid->selectGridIndex(mIndex, selected);
}

void GridContainerGraphics::frameSelectionChanged(bool selected)
{
    mSelected = selected;
    updateLook();
    if (mGrid)
        mGrid->selectGridIndex(mIndex, selected);
}

void GridContainerGraphics::setGridHovered(bool hovered)
{
    mHovered = hovered;
    updateLook();
}

void GridContainerGraphics::updateLook()
{
    mFrame->update();
    mCaption->update();
}

void GridContainerGraphics::setAnchorAndThumbSize(const QPointF &anchor, const QSizeF &thumbSize, double columnWidth,
                                                  double captionHeight)
{
    // The frame is 4 larger than the thumbnail on every side, hence the cell's position (4, 4).
    // With the anchor at (60, 108) and a thumbnail of 100 x 100, the frame is 108 x 108 at (6, 0),
    // standing on y = 108.
    const QSizeF frameSize(thumbSize.width() + 8, thumbSize.height() + 8);
    mFrame->setPos(anchor.x() - frameSize.width() / 2, anchor.y() - frameSize.height());
    mFrame->setRect(QRectF(QPointF(0, 0), frameSize));
    if (mDelegateItem) {
        mDelegateItem->setPos(4, 4);
        mDelegateItem->setRect(QRectF(QPointF(0, 0), thumbSize));
    }
    if (!mGrid || !mGrid->showCaptions())
        mCaption->setVisible(false);
    else
        mCaption->adjustPosition(anchor, columnWidth, captionHeight);
    updateChildrenContainment();
}

void GridContainerGraphics::updateChildrenContainment()
{
    // With a scrolling grid of thousands of cells, every hit test and render would otherwise
    // map each frame and cell (they ignore transformations) into the view.
    const QRectF area = rect();
    bool inside = true;
    for (const QGraphicsItem *child : childItems()) {
        if (child == mCaption) {
            // A hidden caption cannot stick out, so its old rectangle is not tested.
            inside = !mCaption->isVisible() || area.contains(mCaption->mapRectToParent(mCaption->boundingRect()));
        } else if (child == mFrame) {
            // The frame passes if it lies inside and holds either nothing or just the delegate's
            // cell, itself childless and inside. Rectangles are mapped one parent at a time: cell
            // to frame, then frame to container.
            const QList<QGraphicsItem *> inFrame = mFrame->childItems();
            inside = area.contains(mFrame->mapRectToParent(mFrame->boundingRect()))
                     && (inFrame.isEmpty()
                         || (inFrame.size() == 1 && inFrame.first() == mDelegateItem && mDelegateItem->childItems().isEmpty()
                             && area.contains(mFrame->mapRectToParent(
                                 mDelegateItem->mapRectToParent(mDelegateItem->boundingRect())))));
        } else {
            // A child of unknown kind is not measured; its presence alone turns the flag off, so
            // that item queries still visit it.
            inside = false;
        }
        if (!inside)
            break;
    }
    setFlag(QGraphicsItem::ItemContainsChildrenInShape, inside);
}

QString GridContainerGraphics::delegateCaption() const
{
    if (!mGrid || !mGrid->showCaptions() || mGrid->gridCaptionHeight() <= 0)
        return QString();
    return mGrid->delegateCaptionForIndex(mIndex);
}

double GridContainerGraphics::captionHeight() const
{
    return mGrid && mGrid->showCaptions() ? mGrid->gridCaptionHeight() : 0;
}

void GridContainerGraphics::didClick(QGraphicsSceneMouseEvent *event)
{
    if (mGrid)
        mGrid->didClickOnIndex(mIndex, event);
}

void GridContainerGraphics::didDoubleClick()
{
    if (mGrid)
        mGrid->didDoubleClickOnIndex(mIndex);
}

void GridContainerGraphics::didMoveMouse(QGraphicsSceneMouseEvent *event)
{
    if (mGrid)
        mGrid->didMoveMouseOnIndex(mIndex, event);
}
