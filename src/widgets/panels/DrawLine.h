#pragma once

#include <QRect>
#include <Qt>

class QPainter;

// Draws a sample line of a pen style across the rectangle's vertical middle, 4 pixels wide, in the
// painter's pen colour; the painter's state is the same afterwards.
void drawLine(QPainter* painter, Qt::PenStyle style, QRect rect);
