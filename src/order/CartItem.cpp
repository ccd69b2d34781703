#include "order/CartItem.h"

CartItem::CartItem(QObject* parent)
    : QObject(parent)
{
}

CartItem::~CartItem() = default;

QString CartItem::className() const
{
    return QStringLiteral("CartItem");
}

void CartItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void CartItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
