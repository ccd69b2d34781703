#pragma once

#include "model/calendar/CalendarStyle.h"

// A month table of seven columns with room for notes in every day.
class CalendarStyleMonthlyPlanner : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleMonthlyPlanner(QObject* parent = nullptr);
    ~CalendarStyleMonthlyPlanner() override;

    double scale() const override;
    QRectF calendarItemRect() const override;
    QRectF unscaledRect() const override;
    void paint(const PaintContext& context) const override;
};
