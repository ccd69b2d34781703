/*
 * Constructs the spine text on top of InputValidatingTextItem, adding no behaviour.
 */
#include "model/SpineTextItem.h"

SpineTextItem::SpineTextItem(QObject* parent)
    : InputValidatingTextItem(parent)
{
}

SpineTextItem::~SpineTextItem() = default;
