#pragma once

#include "model/Sheet.h"

// One month page of a calendar.
class CalendarPageSheet : public Sheet
{
    Q_OBJECT

public:
    explicit CalendarPageSheet(QObject* parent = nullptr);
    ~CalendarPageSheet() override;
};
