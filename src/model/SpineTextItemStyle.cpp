/*
 * Constructs the spine text style on DefaultTextItemStyle without further setup.
 */
#include "model/SpineTextItemStyle.h"

SpineTextItemStyle::SpineTextItemStyle(QObject* parent)
    : DefaultTextItemStyle(parent)
{
}

SpineTextItemStyle::~SpineTextItemStyle() = default;
