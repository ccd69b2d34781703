/*
 * Draws nothing and claims no area: both rects are null, so the design slice gets the sheet's full
 * bounding rect and the calendar slice a null one.
 */
#include "model/calendar/CalendarStyleNone.h"

#include "model/calendar/CalendarItem.h"
#include "model/page/Sheet.h"

CalendarStyleNone::CalendarStyleNone(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleNone::~CalendarStyleNone() = default;

double CalendarStyleNone::scale() const
{
    return 1.0;
}

QRectF CalendarStyleNone::calendarItemRect() const
{
    return QRectF();
}

QRectF CalendarStyleNone::unscaledRect() const
{
    return QRectF();
}

void CalendarStyleNone::paint(const PaintContext&) const
{
}

void CalendarStyleNone::designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const
{
    // With no item or no sheet, the design slice is a null rect too.
    const Sheet* sheet = item ? item->sheet() : nullptr;
    storeSlices(sheet ? sheet->boundingRect() : QRectF(), QRectF(), designRect, calendarRect);
}
