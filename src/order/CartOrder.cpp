#include "order/CartOrder.h"

CartOrder::CartOrder(QObject* parent)
    : QObject(parent)
{
}

CartOrder::~CartOrder() = default;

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
