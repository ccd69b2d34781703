#pragma once

#include "model/calendar/CalendarStyle.h"

// The month name and a small month grid along the bottom of a desk calendar page.
class CalendarStyleDesk : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleDesk(QObject* parent = nullptr);
    ~CalendarStyleDesk() override;

    double scale() const override;
    QRectF calendarItemRect() const override;
    QRectF unscaledRect() const override;
    void paint(const PaintContext& context) const override;
};
