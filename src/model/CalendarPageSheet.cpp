#include "model/CalendarPageSheet.h"

CalendarPageSheet::CalendarPageSheet(QObject* parent)
    : Sheet(parent)
{
}

CalendarPageSheet::~CalendarPageSheet() = default;
