#pragma once

#include "model/calendar/CalendarStyleRightList.h"

// The days listed in a strip along the left edge of the page.
class CalendarStyleLeftList : public CalendarStyleRightList
{
    Q_OBJECT

public:
    explicit CalendarStyleLeftList(QObject* parent = nullptr);
    ~CalendarStyleLeftList() override;

    QRectF unscaledRect() const override;
    QRectF calendarItemRect() const override;
    void designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const override;
    QRectF drawBox() const override;
};
