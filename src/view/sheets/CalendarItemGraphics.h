#pragma once

#include "view/items/ItemGraphics.h"

class CalendarItem;

// The view of a month grid; the calendar's style paints it.
class CalendarItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    CalendarItemGraphics(CalendarItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CalendarItemGraphics() override;

    CalendarItem* calendarItem() const;
};
