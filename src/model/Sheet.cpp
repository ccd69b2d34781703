#include "model/Sheet.h"

Sheet::Sheet(QObject* parent)
    : PropertyObserver(parent)
{
}

Sheet::~Sheet() = default;

void Sheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Sheet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
