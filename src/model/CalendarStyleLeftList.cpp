#include "model/CalendarStyleLeftList.h"

CalendarStyleLeftList::CalendarStyleLeftList(QObject* parent)
    : CalendarStyleRightList(parent)
{
}

CalendarStyleLeftList::~CalendarStyleLeftList() = default;
