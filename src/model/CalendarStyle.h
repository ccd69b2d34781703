#pragma once

#include "model/ItemStyle.h"

// Base of the styles that paint the month grid of a calendar.
class CalendarStyle : public ItemStyle
{
    Q_OBJECT

public:
    explicit CalendarStyle(QObject* parent = nullptr);
    ~CalendarStyle() override;
};
