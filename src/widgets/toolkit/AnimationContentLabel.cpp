/*
 * Paints a picture that covers the widget, after StyleAbleWidget's own painting.
 */
#include "widgets/toolkit/AnimationContentLabel.h"

#include <QPainter>
#include <QPainterPath>

AnimationContentLabel::AnimationContentLabel(QWidget* parent)
    : EmptyHelpWidget(parent)
{
}

void AnimationContentLabel::paintEvent(QPaintEvent* event)
{
    StyleAbleWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
    // Scaling by expanding can overhang the widget in one direction; the clip limits the picture
    // to the rounded rectangle.
    painter.setClipPath(clip);
    drawPixmap(&painter, Qt::KeepAspectRatioByExpanding);
}
