#include "model/themepacks/ThemePackElement.h"

ThemePackElement::ThemePackElement() = default;

ThemePackElement::~ThemePackElement() = default;

void ThemePackElement::init()
{
}

void ThemePackElement::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mThemePackElementId = element.attribute(QStringLiteral("themePackElementId"));
}

void ThemePackElement::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    if (!mThemePackElementId.isEmpty())
        element.setAttribute(QStringLiteral("themePackElementId"), mThemePackElementId);
}
