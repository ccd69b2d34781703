#pragma once

#include "model/CalendarStyle.h"

// The days listed at the right of the page.
class CalendarStyleRightList : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleRightList(QObject* parent = nullptr);
    ~CalendarStyleRightList() override;
};
