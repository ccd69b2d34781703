#pragma once

#include "model/calendar/CalendarStyle.h"

// A calendar page without a month grid.
class CalendarStyleNone : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleNone(QObject* parent = nullptr);
    ~CalendarStyleNone() override;

    double scale() const override;
    QRectF calendarItemRect() const override;
    QRectF unscaledRect() const override;
    void paint(const PaintContext& context) const override;
    // The whole sheet is for the design.
    void designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const override;
};
