/*
 * Paints the widget through the style's PE_Widget primitive, with an option filled from the
 * widget's current state.
 */
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPainter>
#include <QStyleOption>

StyleAbleWidget::StyleAbleWidget(QWidget *parent)
    : QWidget(parent)
{
}

void StyleAbleWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
