/*
 * Turns on the translucent background attribute for a styleable widget.
 */
#include "widgets/toolkit/TransparentWidget.h"

TransparentWidget::TransparentWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}
