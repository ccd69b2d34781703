#include "model/CalendarStyleFamilyPlanner.h"

CalendarStyleFamilyPlanner::CalendarStyleFamilyPlanner(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleFamilyPlanner::~CalendarStyleFamilyPlanner() = default;
