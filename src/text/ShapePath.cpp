#include "text/ShapePath.h"

ShapePath::ShapePath(QObject* parent)
    : PropertyObserver(parent)
{
}

ShapePath::~ShapePath() = default;

void ShapePath::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void ShapePath::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
