/*
 * Turns mouse and drag events into a rubber-band selection and into timed scrolling near the
 * edges. A press the base class leaves unaccepted starts the band; moves resize it and may start
 * the timer; the timer's ticks scroll and then update the band again, since the content has moved
 * under it. A release, a drop or a leaving drag stops the timer. The base class handles mouse and
 * drag events first, so items get their chance before the view acts.
 */
#include "widgets/toolkit/AutoScrollGraphicsView.h"

#include <QApplication>
#include <QCursor>
#include <QDragMoveEvent>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kAutoScrollInterval = 50;
constexpr int kLoadNextDistance = 20;

} // namespace

AutoScrollGraphicsView::AutoScrollGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setDragMode(QGraphicsView::NoDrag);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Queued, so that nobody is asked for more items while the scroll bar is still being set.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &AutoScrollGraphicsView::onScrollBarValueChanged,
            Qt::QueuedConnection);
}

AutoScrollGraphicsView::~AutoScrollGraphicsView()
{
    mAutoScrollTimer.stop();
}

void AutoScrollGraphicsView::onScrollBarValueChanged(int value)
{
    Q_EMIT scrollbarValueChanged();
    // With a maximum of 1000, reaching 980 already asks for more. A range shorter than the
    // distance meets the condition at any value but -1.
    if (value != -1 && value + kLoadNextDistance >= verticalScrollBar()->maximum() && !mLoadNextItemsDisabled)
        Q_EMIT loadNextItems();
}

void AutoScrollGraphicsView::mousePressEvent(QMouseEvent *event)
{
    QGraphicsView::mousePressEvent(event);
    if (mRubberBandEnabled && !mRubberBanding && scene() && !event->isAccepted()) {
        startRubberBanding(event->position().toPoint());
        event->accept();
    }
}

void AutoScrollGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    if (shouldAutoScroll(pos))
        startAutoScroll();
    // A move with no button held means the release did not arrive here, so the band is ended now.
    if (event->buttons() != Qt::NoButton)
        updateRubberBanding(pos);
    else if (mRubberBanding)
        stopRubberBanding();
}

void AutoScrollGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    QGraphicsView::mouseReleaseEvent(event);
    stopAutoScroll();
    stopRubberBanding();
}

void AutoScrollGraphicsView::dragMoveEvent(QDragMoveEvent *event)
{
    QGraphicsView::dragMoveEvent(event);
    mDragOver = true;
    if (isNearEdge(event->position().toPoint()))
        startAutoScroll();
}

void AutoScrollGraphicsView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QGraphicsView::dragLeaveEvent(event);
    mDragOver = false;
    stopAutoScroll();
}

void AutoScrollGraphicsView::dropEvent(QDropEvent *event)
{
    QGraphicsView::dropEvent(event);
    mDragOver = false;
    stopAutoScroll();
}

void AutoScrollGraphicsView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == mAutoScrollTimer.timerId()) {
        doAutoScroll();
        return;
    }
    QGraphicsView::timerEvent(event);
}

void AutoScrollGraphicsView::startRubberBanding(const QPoint &pos)
{
    mRubberBanding = true;
    // Kept in scene coordinates, so the corner stays with the content while the view scrolls.
    mOrigin = mapToScene(pos);
    if (!mRubberBand)
        mRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    mRubberBand->setGeometry(QRect(pos, QSize()));
    mRubberBand->show();
    scene()->clearSelection();
}

void AutoScrollGraphicsView::updateRubberBanding(const QPoint &pos)
{
    if (!mRubberBanding || !scene())
        return;
    const QPoint origin = mapFromScene(mOrigin);
    // Short moves count as a click: with a start distance of 10, a shift of 4 and 5 pixels adds up
    // to 9 and leaves the selection alone.
    if (std::abs(origin.x() - pos.x()) + std::abs(origin.y() - pos.y()) < QApplication::startDragDistance())
        return;
    const QRect band = QRect(origin, pos).normalized();
    if (mRubberBand)
        mRubberBand->setGeometry(band);
    QPainterPath area;
    area.addPolygon(mapToScene(band));
    area.closeSubpath();
    scene()->setSelectionArea(area, Qt::ReplaceSelection, rubberBandSelectionMode(), viewportTransform());
}

void AutoScrollGraphicsView::stopRubberBanding()
{
    mRubberBanding = false;
    if (mRubberBand)
        mRubberBand->hide();
}

bool AutoScrollGraphicsView::isNearEdge(const QPoint &pos) const
{
    // With a margin of 16 and a height of 300, y from 0 to 15 and from 284 up is near an edge;
    // positions outside the widget count as well.
    return pos.x() < mEdgeMargin || pos.y() < mEdgeMargin || (width() - 1) - pos.x() < mEdgeMargin
           || (height() - 1) - pos.y() < mEdgeMargin;
}

bool AutoScrollGraphicsView::shouldAutoScroll(const QPoint &pos) const
{
    return (mRubberBanding || mDragOver) && isNearEdge(pos);
}

void AutoScrollGraphicsView::startAutoScroll()
{
    // Starting a running QBasicTimer restarts it, so another move near the edge begins again with
    // the smallest step.
    mAutoScrollTimer.start(kAutoScrollInterval, Qt::CoarseTimer, this);
    mStep = 0;
}

void AutoScrollGraphicsView::stopAutoScroll()
{
    mAutoScrollTimer.stop();
    mStep = 0;
}

void AutoScrollGraphicsView::doAutoScroll()
{
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    // The step grows by one per tick, so the scrolling speeds up: ten ticks, about half a second,
    // move 1 + 2 + ... + 10 = 55 units. The larger page step is the limit.
    if (mStep < std::max(vertical->pageStep(), horizontal->pageStep()))
        ++mStep;

    // A timer tick carries no position, so the cursor is asked directly; it may be resting and
    // sending no moves.
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    const int verticalValue = vertical->value();
    const int horizontalValue = horizontal->value();
    if (pos.y() < mEdgeMargin)
        vertical->setValue(verticalValue - mStep);
    else if ((height() - 1) - pos.y() < mEdgeMargin)
        vertical->setValue(verticalValue + mStep);
    if (pos.x() < mEdgeMargin)
        horizontal->setValue(horizontalValue - mStep);
    else if ((width() - 1) - pos.x() < mEdgeMargin)
        horizontal->setValue(horizontalValue + mStep);

    // The scroll bars clamp to their range, so unchanged values mean that the end is reached or
    // the cursor has left the edge, and the timer can stop.
    if (vertical->value() == verticalValue && horizontal->value() == horizontalValue)
        stopAutoScroll();
    else
        viewport()->update();
    // The band and the selection follow the content that moved under the cursor.
    updateRubberBanding(pos);
}
