#include "widgets/panels/HolidayComboBox.h"

#include "model/calendar/CalendarHoliday.h"

HolidayComboBox::HolidayComboBox(CalendarHoliday* holiday, QWidget* parent)
    : ComboBox(parent)
    , mHoliday(holiday)
{
}

HolidayComboBox::~HolidayComboBox() = default;

CalendarHoliday* HolidayComboBox::holiday() const
{
    return mHoliday.data();
}
