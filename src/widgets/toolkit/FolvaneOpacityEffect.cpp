#include "widgets/toolkit/FolvaneOpacityEffect.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

FolvaneOpacityEffect::FolvaneOpacityEffect(QWidget* widget, QObject* parent)
    : QGraphicsOpacityEffect(parent)
    , mWidget(widget)
{
}

void FolvaneOpacityEffect::draw(QPainter* painter)
{
    if (!mWidget)
        return;
    // While this effect draws, the toolkit paints its widget plainly, so the grab does not recurse.
    const QPixmap snapshot = mWidget->grab(mWidget->rect());
    if (snapshot.isNull())
        return;
    painter->save();
    painter->setOpacity(opacity());
    painter->drawPixmap(QPoint(0, 0), snapshot);
    painter->restore();
}
