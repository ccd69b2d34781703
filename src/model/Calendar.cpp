#include "model/Calendar.h"

Calendar::Calendar(QObject* parent)
    : PropertyObserver(parent)
{
}

Calendar::~Calendar() = default;

void Calendar::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void Calendar::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
