#include "model/CalendarStyleNone.h"

CalendarStyleNone::CalendarStyleNone(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleNone::~CalendarStyleNone() = default;
