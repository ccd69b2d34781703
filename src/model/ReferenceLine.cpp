/*
 * Builds a reference line as a PropertyObserver under the given parent, adding no state of its
 * own.
 */
#include "model/ReferenceLine.h"

ReferenceLine::ReferenceLine(QObject* parent)
    : PropertyObserver(parent)
{
}

ReferenceLine::~ReferenceLine() = default;

void ReferenceLine::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void ReferenceLine::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
