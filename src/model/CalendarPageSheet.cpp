#include "model/CalendarPageSheet.h"

#include "model/CalendarItem.h"

CalendarPageSheet::CalendarPageSheet(QObject* parent)
    : Sheet(parent)
{
}

CalendarPageSheet::~CalendarPageSheet() = default;

void CalendarPageSheet::init(const Sheet::Type& type, const QSizeF& size, const QRectF& cropBox)
{
    Sheet::init(type, size, cropBox);
    Layer* foreground = forgroundLayer();
    if (!foreground)
        return;
    CalendarItem* item = new CalendarItem();
    item->init(QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
    foreground->appendItem(item);
    mCalendarItem = item;
}

CalendarItem* CalendarPageSheet::calendarItem() const
{
    return mCalendarItem;
}
