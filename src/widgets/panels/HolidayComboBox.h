#pragma once

#include "widgets/toolkit/ComboBox.h"

#include <QPointer>

class CalendarHoliday;

// The holiday-type choice of one table row, or of the set's default type without a holiday.
class HolidayComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit HolidayComboBox(CalendarHoliday* holiday, QWidget* parent = nullptr);
    ~HolidayComboBox() override;

    CalendarHoliday* holiday() const;

private:
    QPointer<CalendarHoliday> mHoliday;
};
