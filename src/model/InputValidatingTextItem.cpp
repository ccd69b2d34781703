/*
 * Passes the parent on to TextItem and adds nothing to it.
 */
#include "model/InputValidatingTextItem.h"

InputValidatingTextItem::InputValidatingTextItem(QObject* parent)
    : TextItem(parent)
{
}

InputValidatingTextItem::~InputValidatingTextItem() = default;
