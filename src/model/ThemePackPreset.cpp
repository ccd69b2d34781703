/*
 * Owns a list of change elements and finds them by current or original value. Elements enter
 * through setElements() or are built from child nodes, and they are deleted when replaced or when
 * the preset goes. The original value links presets, since it identifies the same element in two
 * of them.
 */
#include "model/ThemePackPreset.h"

ThemePackPreset::ThemePackPreset(QObject* parent)
    : QObject(parent)
{
}

ThemePackPreset::~ThemePackPreset()
{
    qDeleteAll(mElements);
}

// Takes ownership of the new list. Elements present in both lists survive: going from A, B to B, C
// deletes A alone.
void ThemePackPreset::setElements(const ThemePackChangeElementList& elements)
{
    for (ThemePackChangeElement* changeElement : std::as_const(mElements)) {
        if (!elements.contains(changeElement))
            delete changeElement;
    }
    mElements = elements;
}

void ThemePackPreset::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mIdentifier = element.attribute(QStringLiteral("identifier"));
    for (const QDomElement& child : childElements(element)) {
        if (child.tagName() != QLatin1String("ThemePackChangeElement"))
            continue;
        // construct() returns the general Storable type, so the cast confirms the class; an object
        // that does not fit is freed here because nothing else holds it.
        Storable* made = construct(child.tagName());
        ThemePackChangeElement* changeElement = dynamic_cast<ThemePackChangeElement*>(made);
        if (!changeElement) {
            delete made;
            continue;
        }
        changeElement->initFromNode(child, mode);
        mElements.append(changeElement);
    }
}

void ThemePackPreset::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("identifier"), mIdentifier);
    for (const ThemePackChangeElement* changeElement : mElements) {
        // The child node is attached first and then filled, in list order, which loading keeps.
        QDomElement child = createAndAppendElement(element, changeElement);
        changeElement->saveToNode(child, mode);
    }
}

ThemePackChangeElement* ThemePackPreset::elementForKey(const QString& key) const
{
    for (ThemePackChangeElement* changeElement : mElements) {
        if (changeElement->value() == key)
            return changeElement;
    }
    return nullptr;
}

ThemePackChangeElement* ThemePackPreset::originalElementForKey(const QString& key) const
{
    for (ThemePackChangeElement* changeElement : mElements) {
        if (changeElement->originalValue() == key)
            return changeElement;
    }
    return nullptr;
}

// Translates a key of the main preset into this preset's element. If the main preset has value
// "red" with original "c1", the result is this preset's element with original "c1", whatever its
// own value is.
ThemePackChangeElement* ThemePackPreset::elementForKey(ThemePackPreset* mainPreset, const QString& key) const
{
    if (!mainPreset)
        return originalElementForKey(key);
    // A key unknown to the main preset gives null, without a search by original value.
    const ThemePackChangeElement* mainElement = mainPreset->elementForKey(key);
    return mainElement ? originalElementForKey(mainElement->originalValue()) : nullptr;
}
