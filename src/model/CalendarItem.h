#pragma once

#include "model/Item.h"

// The month grid of a calendar page.
class CalendarItem : public Item
{
    Q_OBJECT

public:
    explicit CalendarItem(QObject* parent = nullptr);
    ~CalendarItem() override;
};
