#pragma once

#include "model/CalendarStyle.h"

// A calendar page without a month grid.
class CalendarStyleNone : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleNone(QObject* parent = nullptr);
    ~CalendarStyleNone() override;
};
