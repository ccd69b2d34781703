#pragma once

#include "model/CalendarStyleBottomShort.h"

// A big month grid at the bottom of the page.
class CalendarStyleBottomBig : public CalendarStyleBottomShort
{
    Q_OBJECT

public:
    explicit CalendarStyleBottomBig(QObject* parent = nullptr);
    ~CalendarStyleBottomBig() override;
};
