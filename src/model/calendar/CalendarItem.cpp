/*
 * Finds the month grid's geometry and look through a chain from item to page, calendar and style.
 * A missing link makes the lookup null, and position and size then fall back to the stored
 * geometry. The style is asked on each call, so a change there reaches the item without an update.
 */
#include "model/calendar/CalendarItem.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarStyle.h"
#include "view/sheets/CalendarItemGraphics.h"

CalendarItem::CalendarItem(QObject* parent)
    : Item(parent)
{
}

CalendarItem::~CalendarItem() = default;

CalendarStyle* CalendarItem::calendarStyle() const
{
    const Calendar* owner = calendar();
    return owner ? owner->calendarStyle() : nullptr;
}

QPointF CalendarItem::pos() const
{
    if (const CalendarStyle* style = calendarStyle())
        return style->calendarItemRect().topLeft();
    return Item::pos();
}

QSizeF CalendarItem::size() const
{
    if (const CalendarStyle* style = calendarStyle())
        return style->calendarItemRect().size();
    return Item::size();
}

ItemStyle* CalendarItem::itemStyle() const
{
    return calendarStyle();
}

void CalendarItem::init(const QPointF& pos, const QSizeF& size)
{
    // These values are only stored; pos and size do not return them while a style is found.
    Item::init(pos, size);
    setGeometryLock(true);
}

bool CalendarItem::isHitTestRelevant() const
{
    return false;
}

QGraphicsItem* CalendarItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    return new CalendarItemGraphics(this, scene, nullptr);
}

CalendarPageSheet* CalendarItem::calendarSheet() const
{
    // Null both for an item on no sheet and for one on another kind of sheet.
    return qobject_cast<CalendarPageSheet*>(sheet());
}

Calendar* CalendarItem::calendar() const
{
    const CalendarPageSheet* page = calendarSheet();
    return page ? page->calendar() : nullptr;
}
