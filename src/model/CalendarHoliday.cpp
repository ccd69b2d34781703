#include "model/CalendarHoliday.h"

CalendarHoliday::CalendarHoliday(QObject* parent)
    : QObject(parent)
{
}

CalendarHoliday::~CalendarHoliday() = default;

void CalendarHoliday::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void CalendarHoliday::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
