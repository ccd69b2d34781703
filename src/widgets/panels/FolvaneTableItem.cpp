/*
 * Keeps a table cell's holiday behind a guarded pointer, so holiday() gives null once that object
 * is destroyed.
 */
#include "widgets/panels/FolvaneTableItem.h"

#include "model/calendar/CalendarHoliday.h"

FolvaneTableItem::FolvaneTableItem(CalendarHoliday* holiday)
    : QTableWidgetItem(QString())
    , mHoliday(holiday)
{
}

FolvaneTableItem::~FolvaneTableItem() = default;

CalendarHoliday* FolvaneTableItem::holiday() const
{
    return mHoliday.data();
}
