/*
 * Paints an item's content at one opacity and stores that value as backgroundAlpha beside the
 * attributes of ItemStyle. Where the attribute is missing, 1.0 is handed over as the default, the
 * same value init() sets.
 */
#include "model/styles/BackgroundColorItemStyle.h"

#include "model/persistence/PropertyKeys.h"
#include "view/items/PaintContext.h"

#include <QPainter>

BackgroundColorItemStyle::BackgroundColorItemStyle(QObject* parent)
    : ItemStyle(parent)
{
}

BackgroundColorItemStyle::~BackgroundColorItemStyle() = default;

void BackgroundColorItemStyle::init()
{
    ItemStyle::init();
    mBackgroundAlpha = 1.0;
}

void BackgroundColorItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    ItemStyle::initFromNode(element, mode);
    mBackgroundAlpha = doubleAttribute(element, QStringLiteral("backgroundAlpha"), QStringLiteral("1.0"));
}

void BackgroundColorItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    ItemStyle::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("backgroundAlpha"), doubleText(mBackgroundAlpha));
}

bool BackgroundColorItemStyle::hasFillColor() const
{
    // Only an alpha above zero counts as a fill: 0.01 does, 0.0 does not.
    return mBackgroundAlpha > 0.0;
}

void BackgroundColorItemStyle::paint(const PaintContext& context) const
{
    if (!context.canPaint())
        return;
    // Has to come before the base class paints, since a painter's opacity affects only what is
    // drawn after it.
    context.painter->setOpacity(mBackgroundAlpha);
    ItemStyle::paint(context);
}

void BackgroundColorItemStyle::setBackgroundAlpha(double alpha)
{
    changeProperty(mBackgroundAlpha, alpha, PropertyKeys::backgroundAlpha, tr("Background alpha changed"));
}
