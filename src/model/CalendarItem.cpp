#include "model/CalendarItem.h"

CalendarItem::CalendarItem(QObject* parent)
    : Item(parent)
{
}

CalendarItem::~CalendarItem() = default;
