/*
 * Paints pen-style samples, giving custom dashes a fixed pattern of its own.
 */
#include "widgets/panels/DrawLine.h"

#include <QPainter>
#include <QPen>

void drawLine(QPainter* painter, Qt::PenStyle style, QRect rect)
{
    painter->save();
    QPen pen(painter->pen().color());
    if (style == Qt::CustomDashLine)
        pen.setDashPattern({0.1, 1.5});
    else
        pen.setStyle(style);
    pen.setWidth(4);
    painter->setPen(pen);
    // A rectangle with top 10 and height 20 has bottom 29, so y is 20.
    const int y = rect.top() + (rect.bottom() - rect.top() + 1) / 2;
    painter->drawLine(5, y, rect.width(), y);
    painter->restore();
}
