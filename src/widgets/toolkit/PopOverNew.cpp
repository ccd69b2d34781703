#include "widgets/toolkit/PopOverNew.h"

#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/PopoverWatcher.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QMouseEvent>

#include <algorithm>

namespace {

// How far a popover stays inside its bounds widget.
constexpr int kBoundsMargin = 5;

} // namespace

PopOverNew::PopOverNew(QWidget* content, bool deleteOnClose, bool mouseTracking, QWidget* parent)
    : QWidget(parent ? parent : defaultParent(), Qt::Popup | Qt::FramelessWindowHint)
    , mMouseTracking(mouseTracking)
    , mContent(content)
{
    setAttribute(Qt::WA_MouseTracking, mouseTracking);
    setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
    PopoverWatcher::instance()->addPopover(this);
}

PopOverNew::~PopOverNew()
{
    PopoverWatcher::instance()->removePopover(this);
}

QWidget* PopOverNew::defaultParent()
{
    auto* window = qobject_cast<QMainWindow*>(GuiBase::topLevelWidget());
    return window ? window->centralWidget() : nullptr;
}

void PopOverNew::setBoundsWidget(QWidget* widget)
{
    mBoundsWidget = widget;
}

void PopOverNew::moveBottomPos(const QPoint& globalPoint)
{
    mBottomPoint = globalPoint;
    const int w = width();
    const int h = height();
    int left = globalPoint.x() - w / 2;
    int top = globalPoint.y() - h;

    if (mBoundsWidget) {
        const QPoint boundsTopLeft = mBoundsWidget->mapToGlobal(mBoundsWidget->rect().topLeft());
        const QPoint boundsBottomRight = mBoundsWidget->mapToGlobal(mBoundsWidget->rect().bottomRight());
        // The lower and right edges are pulled in first, so that the top and left edges win when
        // the bounds are too small for the popover.
        top = std::max(std::min(top, boundsBottomRight.y() - kBoundsMargin - h), boundsTopLeft.y() + kBoundsMargin);
        left = std::max(std::min(left, boundsBottomRight.x() - kBoundsMargin - w), boundsTopLeft.x() + kBoundsMargin);
    }
    move(left, top);
}

void PopOverNew::closePopover(QWidget* widget)
{
    for (QWidget* current = widget; current; current = current->parentWidget()) {
        if (auto* popover = qobject_cast<PopOverNew*>(current)) {
            popover->close();
            return;
        }
    }
}

void PopOverNew::mouseMoveEvent(QMouseEvent* event)
{
    if (mMouseTracking) {
        // Moves over the popover must not reach what lies below it.
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void PopOverNew::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mBottomPoint != QPoint(0, 0))
        moveBottomPos(mBottomPoint);
}
