#include "model/CalendarStyleMonthlyPlanner.h"

CalendarStyleMonthlyPlanner::CalendarStyleMonthlyPlanner(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleMonthlyPlanner::~CalendarStyleMonthlyPlanner() = default;
