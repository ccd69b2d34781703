#include "model/CalendarStyle.h"

CalendarStyle::CalendarStyle(QObject* parent)
    : ItemStyle(parent)
{
}

CalendarStyle::~CalendarStyle() = default;
