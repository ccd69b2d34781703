#include "model/themepacks/ThemePackPreset.h"

#include "app/Utilities.h"

ThemePackPreset::ThemePackPreset(QObject* parent)
    : QObject(parent)
{
    init();
}

ThemePackPreset::~ThemePackPreset()
{
    qDeleteAll(mElements);
}

void ThemePackPreset::setElements(const ThemePackChangeElementList& elements)
{
    for (ThemePackChangeElement* changeElement : std::as_const(mElements)) {
        if (!elements.contains(changeElement))
            delete changeElement;
    }
    mElements = elements;
}

void ThemePackPreset::init()
{
    mIsMainPreset = false;
    mDescriptionEN = QStringLiteral("New ThemePack Preset (EN)");
    mDescriptionDE = QStringLiteral("New ThemePack Preset (DE)");
    mDescriptionFR = QStringLiteral("New ThemePack Preset (FR)");
    mIdentifier.clear();
}

void ThemePackPreset::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mDescriptionEN = element.attribute(QStringLiteral("descriptionEN"));
    mDescriptionDE = element.attribute(QStringLiteral("descriptionDE"));
    mDescriptionFR = element.attribute(QStringLiteral("descriptionFR"));
    mIdentifier = element.attribute(QStringLiteral("identifier"));
    mIsMainPreset = element.attribute(QStringLiteral("isMainPreset")).toInt() == 1;
    for (const QDomElement& child : childElements(element)) {
        if (child.tagName() != QLatin1String("ThemePackChangeElement"))
            continue;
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
    element.setAttribute(QStringLiteral("descriptionEN"), mDescriptionEN);
    element.setAttribute(QStringLiteral("descriptionDE"), mDescriptionDE);
    element.setAttribute(QStringLiteral("descriptionFR"), mDescriptionFR);
    element.setAttribute(QStringLiteral("identifier"), mIdentifier);
    element.setAttribute(QStringLiteral("isMainPreset"), mIsMainPreset ? QStringLiteral("1") : QStringLiteral("0"));
    for (const ThemePackChangeElement* changeElement : mElements) {
        QDomElement child = createAndAppendElement(element, changeElement);
        changeElement->saveToNode(child, mode);
    }
}

ThemePackPreset* ThemePackPreset::clone() const
{
    return Storable::clone<ThemePackPreset>(this);
}

bool ThemePackPreset::containsColor(const QColor& color) const
{
    const QString name = color.name();
    for (const ThemePackChangeElement* changeElement : mElements) {
        if (changeElement->type() == ThemePackChangeElement::ColorElement && changeElement->color().name() == name)
            return true;
    }
    return false;
}

bool ThemePackPreset::containsImage(const QString& imageId) const
{
    for (const ThemePackChangeElement* changeElement : mElements) {
        if (changeElement->type() != ThemePackChangeElement::ColorElement && changeElement->value() == imageId)
            return true;
    }
    return false;
}

void ThemePackPreset::addColor(const QColor& color)
{
    if (!color.isValid() || color.rgba() == QColor(Qt::transparent).rgba() || containsColor(color))
        return;
    appendElement(thempackPresetColorKey(color), ThemePackChangeElement::ColorElement);
}

void ThemePackPreset::addBackground(const QString& imageId)
{
    addImage(imageId, ThemePackChangeElement::BackgroundElement);
}

void ThemePackPreset::addSticker(const QString& imageId)
{
    addImage(imageId, ThemePackChangeElement::StickerElement);
}

void ThemePackPreset::addImage(const QString& imageId, ThemePackChangeElement::ThemePackChangeElementType type)
{
    if (imageId.isEmpty() || containsImage(imageId))
        return;
    appendElement(imageId, type);
}

void ThemePackPreset::appendElement(const QString& value, ThemePackChangeElement::ThemePackChangeElementType type)
{
    auto* changeElement = new ThemePackChangeElement();
    changeElement->setType(type);
    changeElement->setValue(value);
    changeElement->setOriginalValue(value);
    changeElement->setIndex(int(mElements.size()));
    mElements.append(changeElement);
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

ThemePackChangeElement* ThemePackPreset::elementForKey(ThemePackPreset* mainPreset, const QString& key) const
{
    if (!mainPreset)
        return originalElementForKey(key);
    const ThemePackChangeElement* mainElement = mainPreset->elementForKey(key);
    return mainElement ? originalElementForKey(mainElement->originalValue()) : nullptr;
}
