#include "widgets/workspace/RulerWidget.h"

#include <QPainter>

RulerWidget::RulerWidget(Ruler* ruler, RulerType type, QWidget* parent)
    : QWidget(parent)
    , mRuler(ruler)
    , mType(type)
{
    hide();
    setMouseTracking(true);
    setAcceptDrops(true);
    if (type != RulerTypeVertical)
        setFixedHeight(kThickness);
    if (type != RulerTypeHorizontal)
        setFixedWidth(kThickness);
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    // The scale comes with the ruler's ticks; the strip shows its ground until then.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(48, 48, 48));
}
