/*
 * Shows a small screen sample stretched over the whole label and gives the colour at its centre.
 * The colour menu sets a new sample as the pointer moves; color() reads the stored pixmap, so it
 * still works once the label is hidden.
 */
#include "widgets/toolkit/ColorMagnifier.h"

#include "edit/RectExtended.h"

#include <QImage>
#include <QPainter>

ColorMagnifier::ColorMagnifier(QWidget* parent)
    : QLabel(parent)
{
}

void ColorMagnifier::setMagnifierPixmap(const QPixmap& pixmap)
{
    mPixmap = pixmap;
    update();
}

QColor ColorMagnifier::color() const
{
    if (mPixmap.isNull())
        return QColor();
    const QImage image = mPixmap.toImage();
    // With an even size the pixel before the middle is taken: 9 wide gives pixel 4, 8 wide gives
    // pixel 3.
    QColor color = image.pixelColor((image.width() - 1) / 2, (image.height() - 1) / 2);
    color.setAlpha(255);
    return color.toRgb();
}

void ColorMagnifier::paintEvent(QPaintEvent*)
{
    if (mPixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, width(), height());
    painter.drawPixmap(area, mPixmap, QRectF(mPixmap.rect()));
    painter.setPen(QPen(Qt::red, 1));
    const unsigned topCenter = RectExtended::Top | RectExtended::Center;
    const unsigned leftCenter = RectExtended::Left | RectExtended::Center;
    painter.drawLine(RectExtended::point(area, topCenter),
                     RectExtended::point(area, RectExtended::oppositeRectPoint(topCenter)));
    painter.drawLine(RectExtended::point(area, leftCenter),
                     RectExtended::point(area, RectExtended::oppositeRectPoint(leftCenter)));
}
