/*
 * Embeds a widget in a graphics scene and leaves all of its painting to QGraphicsProxyWidget.
 */
#include "view/items/WidgetProxyItem.h"

WidgetProxyItem::WidgetProxyItem(QGraphicsItem* parent)
    : QGraphicsProxyWidget(parent)
{
}

WidgetProxyItem::~WidgetProxyItem() = default;

void WidgetProxyItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsProxyWidget::paint(painter, option, widget);
}
