#pragma once

#include "model/CalendarStyle.h"

// The month grid of a monthly planner.
class CalendarStyleMonthlyPlanner : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleMonthlyPlanner(QObject* parent = nullptr);
    ~CalendarStyleMonthlyPlanner() override;
};
