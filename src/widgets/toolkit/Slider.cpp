#include "widgets/toolkit/Slider.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionSlider>

Slider::Slider(QWidget* parent)
    : QSlider(parent)
    , AbstractSvgContentWidget(this)
{
    // The knob takes the hover colour under the mouse, so hovering must repaint.
    setAttribute(Qt::WA_Hover);
}

QColor Slider::grooveColor() const
{
    return mGrooveColor;
}

void Slider::setGrooveColor(const QColor& color)
{
    mGrooveColor = color;
}

QColor Slider::grooveColorDisabled() const
{
    return mGrooveColorDisabled;
}

void Slider::setGrooveColorDisabled(const QColor& color)
{
    mGrooveColorDisabled = color;
}

bool Slider::event(QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        // Not handled: the value stays and the wheel goes on to the scrolling side bar around us.
        event->accept();
        return false;
    }
    return QSlider::event(event);
}

void Slider::paintEvent(QPaintEvent* event)
{
    // The style sheet makes the base's own groove and handle transparent.
    QSlider::paintEvent(event);

    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);

    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    groove.getCoords(&x1, &y1, &x2, &y2);
    const int centreX = (x1 + x2) / 2;
    const int centreY = (y1 + y2) / 2;
    const int left = centreX - (x2 - x1) / 2;
    const QRect bar(QPoint(left, centreY - 1), QPoint(left + groove.width() - 1, centreY + 2));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush((option.state & QStyle::State_Enabled) ? mGrooveColor : mGrooveColorDisabled);
    painter.drawRoundedRect(bar, 2, 2, Qt::AbsoluteSize);

    option.rect = handle;
    renderSvg(&painter, &option);
}
