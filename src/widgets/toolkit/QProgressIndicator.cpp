#include "widgets/toolkit/QProgressIndicator.h"

#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

QProgressIndicator::QProgressIndicator(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

QSize QProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int QProgressIndicator::heightForWidth(int width) const
{
    return width;
}

void QProgressIndicator::startAnimation()
{
    show();
    mAngle = 0;
    if (mTimerId == -1)
        mTimerId = startTimer(mDelay);
}

void QProgressIndicator::stopAnimation()
{
    if (mTimerId != -1)
        killTimer(mTimerId);
    mTimerId = -1;
    update();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    mDelay = delay;
    if (mTimerId != -1) {
        killTimer(mTimerId);
        mTimerId = startTimer(mDelay);
    }
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    mDisplayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(const QColor& color)
{
    mColor = color;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId || mTimerId == -1) {
        QWidget::timerEvent(event);
        return;
    }
    mAngle = (mAngle + 30) % 360;
    update();
    // The parent may have been resized since the last tick.
    if (QWidget* parent = parentWidget())
        setGeometry(0, 0, parent->width(), parent->height());
}

void QProgressIndicator::paintEvent(QPaintEvent*)
{
    if (!isAnimated() && !mDisplayedWhenStopped)
        return;

    const int s = int(std::min(std::min(width(), height()) * 0.2, 50.0));
    const int outerRadius = int((s - 1) * 0.5);
    const int innerRadius = int((s - 1) * 0.5 * 0.38);
    const int barHeight = outerRadius - innerRadius;
    const int barWidth = int(s >= 33 ? barHeight * 0.23 : barHeight * 0.35);
    const int cornerRadius = barWidth / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        QColor colour = mColor;
        colour.setAlphaF(1.0f - float(i) / 12.0f);
        painter.setBrush(colour);
        painter.save();
        painter.translate((width() - 1) / 2, (height() - 1) / 2);
        painter.rotate(mAngle - 30.0 * i);
        painter.drawRoundedRect(-(barWidth / 2), -outerRadius, barWidth, barHeight, cornerRadius, cornerRadius);
        painter.restore();
    }
}
