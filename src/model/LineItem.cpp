/*
 * Passes the parent on to Item and adds nothing to it.
 */
#include "model/LineItem.h"

LineItem::LineItem(QObject* parent)
    : Item(parent)
{
}

LineItem::~LineItem() = default;
