#pragma once

#include "model/Storable.h"

#include <QObject>

// One holiday or event of a holiday set.
class CalendarHoliday : public QObject, public Storable
{
    Q_OBJECT

public:
    // The icon kind of a holiday; stored as int. Other values behave like NoIcon.
    enum CalendarHolidayType {
        NoIcon = 0,
        Event = 1,
        Birthday = 2,
        Dead = 3,
        Wedding = 4
    };
    Q_ENUM(CalendarHolidayType)

    explicit CalendarHoliday(QObject* parent = nullptr);
    ~CalendarHoliday() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
