#include "model/CalendarStyle.h"

#include "model/Calendar.h"
#include "model/CalendarItem.h"
#include "model/Sheet.h"

const QSizeF CalendarStyle::kMaxCalenderSize = QSizeF(CalendarStyle::kMaxCalenderWidth,
                                                      CalendarStyle::kMaxCalenderHeight);

CalendarStyle::CalendarStyle(QObject* parent)
    : ItemStyle(parent)
{
}

CalendarStyle::~CalendarStyle() = default;

Calendar* CalendarStyle::calendar() const
{
    return qobject_cast<Calendar*>(parentObserver());
}

QRectF CalendarStyle::calendarItemRect() const
{
    return QRectF();
}

void CalendarStyle::designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const
{
    const Sheet* sheet = item ? item->sheet() : nullptr;
    QRectF design;
    QRectF calendar;
    if (sheet) {
        const QRectF sheetRect = sheet->boundingRect();
        const QPointF position = item->pos();
        design = sheetRect;
        design.setHeight(position.y() - sheetRect.y());
        calendar = QRectF(position, sheetRect.bottomRight());
    }
    if (designRect)
        *designRect = design;
    if (calendarRect)
        *calendarRect = calendar;
}
