#pragma once

#include "model/CalendarStyle.h"

// A short month grid at the bottom of the page.
class CalendarStyleBottomShort : public CalendarStyle
{
    Q_OBJECT

public:
    explicit CalendarStyleBottomShort(QObject* parent = nullptr);
    ~CalendarStyleBottomShort() override;
};
