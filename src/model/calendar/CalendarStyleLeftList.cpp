/*
 * Mirrors the right-hand list: painting, scale and box top are inherited, and only the strip's
 * place, the slices and the inner box differ. The inherited paint() reaches drawBox() as a virtual
 * call, which is how the days move over.
 */
#include "model/calendar/CalendarStyleLeftList.h"

#include "model/calendar/CalendarItem.h"
#include "model/page/Sheet.h"

CalendarStyleLeftList::CalendarStyleLeftList(QObject* parent)
    : CalendarStyleRightList(parent)
{
}

CalendarStyleLeftList::~CalendarStyleLeftList() = default;

QRectF CalendarStyleLeftList::unscaledRect() const
{
    return QRectF(0.0, 0.0, 120.0, kMaxCalenderHeight);
}

QRectF CalendarStyleLeftList::calendarItemRect() const
{
    const QRectF strip = unscaledRect();
    return QRectF(0.0, 0.0, strip.width() * scale(), strip.height() * yScale());
}

void CalendarStyleLeftList::designAndCalendarSlice(CalendarItem* item, QRectF* designRect,
                                                   QRectF* calendarRect) const
{
    const Sheet* sheet = item ? item->sheet() : nullptr;
    QRectF design;
    QRectF calendar;
    if (sheet) {
        const QRectF sheetRect = sheet->boundingRect();
        // With a sheet from 0 to 300 and an item 80 wide at 0, the calendar gets 0 to 80 and the
        // design 80 to 300.
        const double edge = item->pos().x() + item->size().width();
        design = sheetRect;
        design.setLeft(edge);
        calendar = sheetRect;
        calendar.setWidth(edge - sheetRect.x());
    }
    storeSlices(design, calendar, designRect, calendarRect);
}

QRectF CalendarStyleLeftList::drawBox() const
{
    const double s = scale();
    if (!(s > 0.0))
        return QRectF();
    const double m = 3.0 / s;
    const double top = drawBoxTop();
    const QRectF strip = unscaledRect();
    // Offset and width add up to the strip's width, so the box ends at the strip's right edge.
    return QRectF(10.0 * s + 2.0 * m, top, strip.width() - 10.0 * s - 2.0 * m, strip.height() - top - 2.0 * m);
}
