#include "model/ThemePackChangeElement.h"

ThemePackChangeElement::ThemePackChangeElement(QObject* parent)
    : QObject(parent)
{
}

ThemePackChangeElement::~ThemePackChangeElement() = default;

void ThemePackChangeElement::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void ThemePackChangeElement::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
