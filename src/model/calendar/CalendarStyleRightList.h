#pragma once

#include "model/calendar/CalendarStyle.h"

// The days listed in a strip along the right edge of the page.
class CalendarStyleRightList : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleRightList(QObject* parent = nullptr);
    ~CalendarStyleRightList() override;

    double scale() const override;
    QRectF calendarItemRect() const override;
    QRectF unscaledRect() const override;
    void paint(const PaintContext& context) const override;
    void designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const override;
    // The list's inner box in reference units, inside the strip.
    virtual QRectF drawBox() const;

protected:
    // The top of the list box, in reference units.
    double drawBoxTop() const;
};
