#pragma once

#include "model/CalendarStyle.h"

// The month grid of a desk calendar.
class CalendarStyleDesk : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleDesk(QObject* parent = nullptr);
    ~CalendarStyleDesk() override;
};
