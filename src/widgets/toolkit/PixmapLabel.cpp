#include "widgets/toolkit/PixmapLabel.h"

#include "app/Utilities.h"

#include <QPainter>

PixmapLabel::PixmapLabel(const QString& filePath, const QSize& size, QWidget* parent)
    : QLabel(parent)
    , mPixmap(cachedPixmapFromFile(filePath))
    , mSize(size)
{
}

void PixmapLabel::setHoverColor(const QColor& color)
{
    mHoverColor = color;
}

QSize PixmapLabel::sizeHint() const
{
    if (mSize.width() > 0 && mSize.height() > 0)
        return mSize;
    return QLabel::sizeHint();
}

void PixmapLabel::enterEvent(QEnterEvent* event)
{
    mHovered = true;
    update();
    QLabel::enterEvent(event);
}

void PixmapLabel::leaveEvent(QEvent* event)
{
    mHovered = false;
    update();
    QLabel::leaveEvent(event);
}

void PixmapLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    if (!mPixmap.isNull()) {
        const QSize scaled = mPixmap.size().scaled(hint, Qt::KeepAspectRatio);
        const QPoint topLeft((hint.width() - scaled.width()) / 2, (hint.height() - scaled.height()) / 2);
        painter.drawPixmap(QRect(topLeft, scaled), mPixmap);
    }
    if (mHoverColor.isValid() && mHovered) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(mHoverColor, 1, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        // Inside the widget: a 1 px outline of w x h covers w + 1 pixels otherwise.
        painter.drawRect(QRect(QPoint(0, 0), hint).adjusted(0, 0, -1, -1));
    }
}
