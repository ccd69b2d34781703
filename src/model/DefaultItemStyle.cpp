#include "model/DefaultItemStyle.h"

#include "model/PropertyKeys.h"

DefaultItemStyle::DefaultItemStyle(QObject* parent)
    : ItemStyle(parent)
{
}

DefaultItemStyle::~DefaultItemStyle() = default;

bool DefaultItemStyle::hasFillColor() const
{
    return mFillColor != QColor(Qt::transparent) && mBackgroundOpacity > 0.0;
}

void DefaultItemStyle::setFillColor(const QColor& color)
{
    changeProperty(mFillColor, color, PropertyKeys::fillColor, tr("fill color changed"));
}

void DefaultItemStyle::setBorderColor(const QColor& color)
{
    changeProperty(mBorderColor, color, PropertyKeys::borderColor, tr("Border color changed"));
}

bool DefaultItemStyle::hasBorder() const
{
    return borderLineType() != Qt::NoPen && borderWidth() > 0.0;
}
