#include "model/Item.h"

Item::Item(QObject* parent)
    : PropertyObserver(parent)
{
}

Item::~Item() = default;

void Item::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Item::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
