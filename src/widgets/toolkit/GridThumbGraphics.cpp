/*
 * Draws a cell's selection or hover outline and turns mouse input into selection changes and calls
 * on its container. A press opens a selection batch on the grid and the release closes it, with
 * the scene's standard selection or a Shift range in between. Whatever changes the frame's
 * selected flag, itemChange() passes the new state to the container, which paint() then asks.
 */
#include "widgets/toolkit/GridThumbGraphics.h"

#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

GridThumbGraphics::GridThumbGraphics(GridContainerGraphics *container, bool selectable)
    : QGraphicsRectItem(container)
    , mContainer(container)
{
    // The frame keeps its size on screen when the view is scaled, and with it the outline's width.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setFlag(QGraphicsItem::ItemIsSelectable, selectable);
    setAcceptHoverEvents(true);
    // The outline is drawn inside the rectangle, so the bounds are the rectangle itself.
    setPen(Qt::NoPen);
}

void GridThumbGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const GridGraphics *grid = mContainer->grid();
    const bool selected = mContainer->isGridSelected() && grid;
    // Most frames of a grid draw nothing: they leave before making a pen and a brush.
    if (!selected && !mContainer->isGridHovered())
        return;
    QPen pen;
    QBrush brush(Qt::NoBrush);
    if (selected) {
        pen = grid->selectionPen();
        brush = QBrush(grid->selectedFillColor());
    } else {
        pen = QPen(Qt::darkGray, 2);
    }
    // A stroke is centred on its path, so half of it would fall outside the bounds: a pen of 2
    // insets a 100 by 80 frame by 1 a side, to 98 by 78.
    const double half = pen.widthF() / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawRoundedRect(boundingRect().adjusted(half, half, -half, -half), pen.widthF(), pen.widthF());
    painter->restore();
}

void GridThumbGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    GridGraphics *grid = mContainer->grid();
    mPassOnPress = true;
    if (!grid) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    grid->beginSelection();
    // Cleared before the standard press below selects this cell, so that Ctrl cannot add a second
    // one.
    if (grid->selectionMode() == GridGraphics::SelectionSingle && scene())
        scene()->clearSelection();
    const QList<int> selection = grid->selectedIndices();
    // Shift must be the only modifier; with Ctrl held as well the press takes the standard path.
    if (grid->selectionMode() == GridGraphics::SelectionMulti && event->modifiers() == Qt::ShiftModifier
        && !selection.isEmpty()) {
        const int first = selection.first();
        const int last = selection.last();
        const int pressed = mContainer->index();
        // Through the grid: a lazy grid makes the containers of the range on the way.
        auto select = [grid](int i, bool selected) {
            if (GridContainerGraphics *container = grid->containerForIndex(i))
                container->setGridSelected(selected, false);
        };
        // Past the end the range grows: with 2 to 4 selected, pressing 7 adds 5, 6 and 7.
        if (last < pressed) {
            for (int i = last + 1; i <= pressed; ++i)
                select(i, true);
        } else if (pressed < last) {
            // Before the end it shrinks from the back: with 3 to 6 selected, pressing 4 drops 6
            // and 5. Pressing 1 drops 6 down to 2, then selects 1 to 3.
            for (int i = last; i > pressed; --i)
                select(i, false);
            if (pressed <= first) {
                for (int i = pressed; i <= first; ++i)
                    select(i, true);
            }
        }
        mPassOnPress = false;
    }
    if (mPassOnPress)
        QGraphicsRectItem::mousePressEvent(event);
    // Also without selection (mode 0) the frame keeps the press, so its release and moves
    // reach it and close the batch.
    event->accept();
    mContainer->didClick(event);
}

void GridThumbGraphics::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // After a Shift range the standard release would reduce the selection to the clicked cell.
    if (mPassOnPress)
        QGraphicsRectItem::mouseReleaseEvent(event);
    if (GridGraphics *grid = mContainer->grid())
        grid->endSelection();
}

void GridThumbGraphics::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The standard handler would treat this as another press and run the selection code again.
    event->accept();
    mContainer->didDoubleClick();
}

void GridThumbGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    GridGraphics *grid = mContainer->grid();
    if (!grid || !(event->buttons() & Qt::LeftButton))
        return;
    // Small movements stay a click. The distance is the sum of both axes: with a start distance of
    // 10, a move of 6 and -5 counts 11 and goes on to the container.
    const QPointF delta = event->pos() - grid->pressPosition();
    if (std::abs(delta.x()) + std::abs(delta.y()) < QApplication::startDragDistance())
        return;
    mContainer->didMoveMouse(event);
}

void GridThumbGraphics::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsRectItem::hoverEnterEvent(event);
    mContainer->setGridHovered(true);
}

void GridThumbGraphics::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsRectItem::hoverLeaveEvent(event);
    mContainer->setGridHovered(false);
}

QVariant GridThumbGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Sent after the flag has changed, so value holds the new state, also when the scene clears
    // its selection.
    if (change == ItemSelectedHasChanged)
        mContainer->frameSelectionChanged(value.toBool());
    return QGraphicsRectItem::itemChange(change, value);
}
