/*
 * Draws a chevron over the grid and turns pointer events on it into hover state and width changes.
 * Painting and hit testing both derive from arrowRect(), so they stay aligned while the view
 * scrolls. A press in the hit area asks the owner to toggle its width, and the owner's
 * customWidth() in turn decides which way the chevron points.
 */
#include "widgets/workspace/ItemClipBoardGraphicsView.h"

#include "app/ApplicationDefault.h"
#include "widgets/workspace/ItemClipboardWidget.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

ItemClipBoardGraphicsView::ItemClipBoardGraphicsView(ItemClipboardWidget* owner, QWidget* parent)
    : AutoScrollGraphicsView(parent)
    , mOwner(owner)
{
}

QRectF ItemClipBoardGraphicsView::arrowRect() const
{
    const double left = viewport()->width() - 1 - 12;
    // Adding the scroll value keeps the chevron at mid-height of the visible part. A viewport of
    // 86 by 401 scrolled by 50 gives left 73 and top 200 - 11.5 + 50 = 238.5.
    const double top = (viewport()->height() - 1) / 2 - 11.5 + verticalScrollBar()->value();
    return QRectF(left, top, 12.0, 23.0);
}

QRectF ItemClipBoardGraphicsView::arrowHitRect() const
{
    const QRectF arrow = arrowRect();
    // The margin is 10 to the left and above, and 20 to the right and below: 10 + 12 + 20 = 42 and
    // 10 + 23 + 20 = 53.
    return QRectF(arrow.left() - 10.0, arrow.top() - 10.0, 42.0, 53.0);
}

void ItemClipBoardGraphicsView::drawForeground(QPainter* painter, const QRectF& rect)
{
    AutoScrollGraphicsView::drawForeground(painter, rect);
    // The scene is aligned to the top left: scene units are viewport units plus the scroll.
    painter->save();
    painter->translate(arrowRect().topLeft());
    // The comparison is exact, so the tip points left only at the full width and right at every
    // other one.
    const bool expanded = mOwner && mOwner->customWidth() == ApplicationDefault::sideBarWidth();
    const double x = expanded ? -8.0 : 8.0;
    QPainterPath path(QPointF(0.0, 0.0));
    path.lineTo(x, 11.5);
    path.lineTo(0.0, 23.0);
    const QColor base(QStringLiteral("#ECECEC"));
    QPen pen(mHovered ? base : base.darker(200), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

void ItemClipBoardGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    const bool hovered = arrowHitRect().contains(mapToScene(event->position().toPoint()));
    if (hovered != mHovered) {
        mHovered = hovered;
        viewport()->update();
    }
    AutoScrollGraphicsView::mouseMoveEvent(event);
}

void ItemClipBoardGraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (mOwner && arrowHitRect().contains(mapToScene(event->position().toPoint())))
        mOwner->collapseSideBar(-1);
    AutoScrollGraphicsView::mousePressEvent(event);
}

void ItemClipBoardGraphicsView::leaveEvent(QEvent* event)
{
    mHovered = false;
    AutoScrollGraphicsView::leaveEvent(event);
}
