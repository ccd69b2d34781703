/*
 * Stores one change of a preset as an index, a type, a value and the original value it replaces.
 * All four travel as text attributes, and color() interprets the value when the type is
 * ColorElement.
 */
#include "model/ThemePackChangeElement.h"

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
    // A missing index reads as -1, but text that is no number reads as 0.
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
    // The value is hexadecimal with alpha first: "ff0000ff" is opaque blue. Unreadable text gives
    // a valid, fully transparent colour, whereas another element type gives an invalid QColor.
    bool ok = false;
    const uint argb = mValue.toUInt(&ok, 16);
    return QColor::fromRgba(ok ? argb : 0u);
}
