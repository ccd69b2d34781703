#include "model/CalendarStyleBottomShort.h"

CalendarStyleBottomShort::CalendarStyleBottomShort(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleBottomShort::~CalendarStyleBottomShort() = default;
