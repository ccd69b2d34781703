/*
 * Paints a stored pixmap over the styled background and turns the release of the left button into
 * a signal. The setter only stores the picture; painting reads it afresh, and drawPixmap works out
 * the target rectangle for the aspect mode its caller picks.
 */
#include "widgets/toolkit/EmptyHelpWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

EmptyHelpWidget::EmptyHelpWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
}

QPixmap EmptyHelpWidget::pixmap() const
{
    return mPixmap;
}

void EmptyHelpWidget::setPixmap(const QPixmap& pixmap)
{
    mPixmap = pixmap;
}

void EmptyHelpWidget::mouseReleaseEvent(QMouseEvent* event)
{
    StyleAbleWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void EmptyHelpWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Kept here: a double click on the picture must not open what lies behind it.
    event->accept();
}

void EmptyHelpWidget::paintEvent(QPaintEvent* event)
{
    StyleAbleWidget::paintEvent(event);
    QPainter painter(this);
    drawPixmap(&painter, Qt::KeepAspectRatio);
}

void EmptyHelpWidget::drawPixmap(QPainter* painter, Qt::AspectRatioMode mode) const
{
    // Without a picture only the base class's painting shows.
    if (mPixmap.isNull())
        return;
    QStyleOptionFrame option;
    option.initFrom(this);
    // The style sheet's border and padding count.
    const QRect contents = style()->subElementRect(QStyle::SE_FrameContents, &option, this);
    // Layout works in logical pixels: 200x100 at ratio 2 counts as 100x50, and in a 300x300
    // contents rectangle KeepAspectRatio enlarges that to 300x150.
    const QSize logical = (QSizeF(mPixmap.size()) / mPixmap.devicePixelRatio()).toSize();
    const QSize size = logical.scaled(contents.size(), mode);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(contents.center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, mPixmap);
}
