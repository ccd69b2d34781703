/*
 * Paints the background of a spine as one filled rectangle and stores the two colours that belong
 * to it. Both start transparent in init(), are replaced by initFromNode() and written back by
 * saveToNode(). The base class handles its own values first in each of these steps.
 */
#include "model/styles/SpineBackgroundColorStyle.h"

#include "model/page/Item.h"
#include "model/persistence/PropertyKeys.h"
#include "view/items/PaintContext.h"

#include <QPainter>

SpineBackgroundColorStyle::SpineBackgroundColorStyle(QObject* parent)
    : ItemStyle(parent)
{
}

SpineBackgroundColorStyle::~SpineBackgroundColorStyle() = default;

void SpineBackgroundColorStyle::init()
{
    ItemStyle::init();
    mColor = Qt::transparent;
    mOriginalColor = Qt::transparent;
}

void SpineBackgroundColorStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    ItemStyle::initFromNode(element, mode);
    mColor = loadColorFromElement(element, QStringLiteral("color"), Qt::transparent);
    // Falls back to the colour read just above, so that line must come first: an element with only
    // "color" gets the same value for both.
    mOriginalColor = loadColorFromElement(element, QStringLiteral("originalColor"), mColor);
}

void SpineBackgroundColorStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    ItemStyle::saveToNode(element, mode);
    saveColorToElement(element, mColor, QStringLiteral("color"));
    saveColorToElement(element, mOriginalColor, QStringLiteral("originalColor"));
}

bool SpineBackgroundColorStyle::hasFillColor() const
{
    // Compares the complete colour value, alpha and colour channels alike.
    return mColor != QColor(Qt::transparent);
}

void SpineBackgroundColorStyle::paint(const PaintContext& context) const
{
    // A spine whose view or project is gone is not painted, like every other item.
    if (!context.canPaint())
        return;
    context.painter->fillRect(context.item->boundingRect(), mColor);
}

void SpineBackgroundColorStyle::setColor(const QColor& color)
{
    changeProperty(mColor, color, PropertyKeys::color, tr("Spine background color changed"));
}
