#include "view/sheets/CalendarItemGraphics.h"

#include "model/calendar/CalendarItem.h"

CalendarItemGraphics::CalendarItemGraphics(CalendarItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(item, scene, parent)
{
}

CalendarItemGraphics::~CalendarItemGraphics() = default;

CalendarItem* CalendarItemGraphics::calendarItem() const
{
    return qobject_cast<CalendarItem*>(item());
}
