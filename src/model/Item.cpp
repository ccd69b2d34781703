/*
 * Stores an item's size; setSize hands a new one to changeProperty, with its key and a translated
 * label, instead of assigning it directly.
 */
#include "model/Item.h"

#include "model/PropertyKeys.h"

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

QSizeF Item::size() const
{
    return mSize;
}

void Item::setSize(const QSizeF& size)
{
    changeProperty(mSize, size, PropertyKeys::size, tr("Item size changed"));
}
