#include "order/CartOrder.h"

#include "order/CartItem.h"

CartOrder::CartOrder(QObject* parent)
    : QObject(parent)
{
}

CartOrder::~CartOrder()
{
    qDeleteAll(mItems);
}

void CartOrder::setItems(const QList<CartItem*>& items)
{
    const QList<CartItem*> old = mItems;
    mItems = items;
    for (CartItem* item : old) {
        if (!mItems.contains(item))
            delete item;
    }
}

QString CartOrder::className() const
{
    return QStringLiteral("CartOrder");
}

void CartOrder::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void CartOrder::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
