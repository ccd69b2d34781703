/*
 * Fixes only the thickness; the length is left to the layout.
 */
#include "widgets/toolkit/PixelWidget.h"

PixelWidget::PixelWidget(Qt::Orientation orientation, QWidget* parent)
    : QLabel(parent)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(3);
    else
        setFixedWidth(3);
}
