#include "widgets/panels/HolidayDateChooser.h"

#include "model/calendar/CalendarHoliday.h"

HolidayDateChooser::HolidayDateChooser(CalendarHoliday* holiday, QWidget* parent)
    : QCalendarWidget(parent)
    , mHoliday(holiday)
{
}

HolidayDateChooser::~HolidayDateChooser() = default;

CalendarHoliday* HolidayDateChooser::holiday() const
{
    return mHoliday.data();
}
