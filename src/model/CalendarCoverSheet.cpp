#include "model/CalendarCoverSheet.h"

CalendarCoverSheet::CalendarCoverSheet(QObject* parent)
    : Sheet(parent)
{
}

CalendarCoverSheet::~CalendarCoverSheet() = default;
