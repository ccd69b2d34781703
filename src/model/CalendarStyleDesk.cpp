#include "model/CalendarStyleDesk.h"

CalendarStyleDesk::CalendarStyleDesk(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleDesk::~CalendarStyleDesk() = default;
