#include "model/themepacks/ThemePackChangeElement.h"

#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackPreset.h"

#include <limits>

ThemePackChangeElement::ThemePackChangeElement(QObject* parent)
    : QObject(parent)
{
}

ThemePackChangeElement::~ThemePackChangeElement() = default;

void ThemePackChangeElement::init()
{
    mIndex = -1;
}

void ThemePackChangeElement::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mIndex = element.attribute(QStringLiteral("index"), QStringLiteral("-1")).toInt();
    mValue = element.attribute(QStringLiteral("value"));
    mOriginalValue = element.attribute(QStringLiteral("originalValue"));
    mType = ThemePackChangeElementType(element.attribute(QStringLiteral("type"), QStringLiteral("0")).toInt());
}

void ThemePackChangeElement::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("index"), QString::number(mIndex));
    element.setAttribute(QStringLiteral("value"), mValue);
    element.setAttribute(QStringLiteral("originalValue"), mOriginalValue);
    element.setAttribute(QStringLiteral("type"), QString::number(int(mType)));
}

QColor ThemePackChangeElement::color() const
{
    if (mType != ColorElement)
        return QColor();
    bool ok = false;
    const uint argb = mValue.toUInt(&ok, 16);
    return QColor::fromRgba(ok ? argb : 0u);
}

void ThemePackChangeElement::setColor(const QColor& color)
{
    if (mType == ColorElement)
        mValue = thempackPresetColorKey(color);
}

ThemePackChangeElement* ThemePackChangeElement::clone() const
{
    return Storable::clone<ThemePackChangeElement>(this);
}

bool ThemePackChangeElement::elementSorter(const ThemePackChangeElement* first, const ThemePackChangeElement* second)
{
    // Asking an absent manager would create it and its window.
    if (!DocumentManager::isInitialized())
        return false;
    const ThemePack* pack = DocumentManager::instance()->themePack();
    return pack && elementSorterFor(pack->mainPreset(), first, second);
}

bool ThemePackChangeElement::elementSorterFor(const ThemePackPreset* mainPreset, const ThemePackChangeElement* first,
                                              const ThemePackChangeElement* second)
{
    if (!mainPreset || !first || !second)
        return false;
    // Without counterpart an element ranks after every element that has one.
    const auto position = [mainPreset](const ThemePackChangeElement* element) {
        const ThemePackChangeElementList elements = mainPreset->elements();
        const int found = elements.indexOf(mainPreset->elementForKey(element->originalValue()));
        return found < 0 ? std::numeric_limits<int>::max() : found;
    };
    return position(first) < position(second);
}
