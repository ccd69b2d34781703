#pragma once

#include <QPointer>
#include <QTableWidgetItem>

class CalendarHoliday;

// A cell of the holiday table that knows the holiday of its row.
class FolvaneTableItem : public QTableWidgetItem
{
public:
    explicit FolvaneTableItem(CalendarHoliday* holiday);
    ~FolvaneTableItem() override;

    CalendarHoliday* holiday() const;

private:
    QPointer<CalendarHoliday> mHoliday;
};
