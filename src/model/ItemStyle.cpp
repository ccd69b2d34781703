#include "model/ItemStyle.h"

ItemStyle::ItemStyle(QObject* parent)
    : PropertyObserver(parent)
{
}

ItemStyle::~ItemStyle() = default;

void ItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void ItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
