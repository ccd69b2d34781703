#pragma once

#include "model/CalendarStyleRightList.h"

// The days listed at the left of the page.
class CalendarStyleLeftList : public CalendarStyleRightList
{
    Q_OBJECT

public:
    explicit CalendarStyleLeftList(QObject* parent = nullptr);
    ~CalendarStyleLeftList() override;
};
