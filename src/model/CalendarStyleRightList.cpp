#include "model/CalendarStyleRightList.h"

CalendarStyleRightList::CalendarStyleRightList(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleRightList::~CalendarStyleRightList() = default;
