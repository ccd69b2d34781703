/*
 * Draws the cart count over a button and relays pointer events to that button, since the overlay
 * receives them first. The count is read from the cart at construction and afterwards changes only
 * through setCount(), which does not repaint, so its caller has to follow it with update().
 */
#include "widgets/workspace/ToolBarCartButtonOverlayWidget.h"

#include "app/ApplicationDefault.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

ToolBarCartButtonOverlayWidget::ToolBarCartButtonOverlayWidget(QPushButton* button, QWidget* parent)
    : QWidget(parent)
    , mCount(int(CartManager::sharedCartManager()->cartOrder()->items().size()))
    , mButton(button)
{
}

ToolBarCartButtonOverlayWidget::~ToolBarCartButtonOverlayWidget() = default;

QSize ToolBarCartButtonOverlayWidget::sizeHint() const
{
    return mButton ? mButton->sizeHint() : QWidget::sizeHint();
}

void ToolBarCartButtonOverlayWidget::enterEvent(QEnterEvent* event)
{
    // Covered by the overlay, the button would get no enter event of its own and would miss the
    // hover.
    if (mButton)
        QCoreApplication::sendEvent(mButton, event);
    QWidget::enterEvent(event);
}

void ToolBarCartButtonOverlayWidget::leaveEvent(QEvent* event)
{
    if (mButton)
        QCoreApplication::sendEvent(mButton, event);
    QWidget::leaveEvent(event);
}

void ToolBarCartButtonOverlayWidget::mousePressEvent(QMouseEvent* event)
{
    // The pointing hand comes from the cart button; without it the badge is not clickable.
    if (mButton && cursor().shape() == Qt::PointingHandCursor)
        mButton->click();
    QWidget::mousePressEvent(event);
}

void ToolBarCartButtonOverlayWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (mCount <= 0 || !isVisible())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A QRect built from two corner points includes both: at width 50 it spans x 32 to 47 and y 2
    // to 17, a square of 16 by 16 pixels.
    const QRect circle(QPoint(width() - 18, 2), QPoint(width() - 3, 17));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    painter.setPen(QPen(ApplicationDefault::highlightColor(), 1));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(circle, Qt::AlignCenter, QString::number(mCount));
}
