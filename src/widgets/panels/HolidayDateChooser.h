#pragma once

#include <QCalendarWidget>
#include <QPointer>

class CalendarHoliday;

// The date pop-up of one holiday.
class HolidayDateChooser : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit HolidayDateChooser(CalendarHoliday* holiday, QWidget* parent = nullptr);
    ~HolidayDateChooser() override;

    CalendarHoliday* holiday() const;

private:
    QPointer<CalendarHoliday> mHoliday;
};
