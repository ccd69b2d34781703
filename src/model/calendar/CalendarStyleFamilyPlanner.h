#pragma once

#include "model/calendar/CalendarStyle.h"

// A table of one row per day and one column per family member.
class CalendarStyleFamilyPlanner : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleFamilyPlanner(QObject* parent = nullptr);
    ~CalendarStyleFamilyPlanner() override;

    double scale() const override;
    QRectF calendarItemRect() const override;
    QRectF unscaledRect() const override;
    void paint(const PaintContext& context) const override;
};
