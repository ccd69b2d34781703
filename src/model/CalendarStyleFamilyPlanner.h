#pragma once

#include "model/CalendarStyle.h"

// The month grid of a family planner.
class CalendarStyleFamilyPlanner : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleFamilyPlanner(QObject* parent = nullptr);
    ~CalendarStyleFamilyPlanner() override;
};
