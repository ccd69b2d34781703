#include "model/SpineBackgroundColorStyle.h"

SpineBackgroundColorStyle::SpineBackgroundColorStyle(QObject* parent)
    : ItemStyle(parent)
{
}

SpineBackgroundColorStyle::~SpineBackgroundColorStyle() = default;
