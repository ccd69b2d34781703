/*
 * Resets the spine's colours to transparent and sends colour edits through changeProperty().
 */
#include "model/SpineBackgroundColorStyle.h"

#include "model/PropertyKeys.h"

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

// The whole colour is compared, so a zero-alpha colour with other red, green or blue values still
// counts as a fill.
bool SpineBackgroundColorStyle::hasFillColor() const
{
    return mColor != QColor(Qt::transparent);
}

void SpineBackgroundColorStyle::setColor(const QColor& color)
{
    changeProperty(mColor, color, PropertyKeys::color, tr("Spine background color changed"));
}
