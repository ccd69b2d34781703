#pragma once

#include "model/calendar/CalendarStyle.h"

// One row of all the days of the month along the bottom of the page.
class CalendarStyleBottomShort : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleBottomShort(QObject* parent = nullptr);
    ~CalendarStyleBottomShort() override;

    double scale() const override;
    QRectF calendarItemRect() const override;
    QRectF unscaledRect() const override;
    void paint(const PaintContext& context) const override;
};
