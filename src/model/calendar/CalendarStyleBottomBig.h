#pragma once

#include "model/calendar/CalendarStyleBottomShort.h"

// A month grid of seven columns with a weekday header along the bottom of the page.
class CalendarStyleBottomBig : public CalendarStyleBottomShort
{
    Q_OBJECT

public:
    explicit CalendarStyleBottomBig(QObject* parent = nullptr);
    ~CalendarStyleBottomBig() override;

    QRectF unscaledRect() const override;
    void paint(const PaintContext& context) const override;
};
