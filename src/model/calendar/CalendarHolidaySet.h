#pragma once

#include "model/calendar/CalendarHoliday.h"
#include "model/persistence/Storable.h"

#include <QList>
#include <QObject>
#include <QString>

using CalendarHolidayList = QList<CalendarHoliday*>;

// A named set of holidays, events or birthdays. Calendars refer to a set by its hash.
class CalendarHolidaySet : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString hash READ hash WRITE setHash)
    Q_PROPERTY(CalendarHoliday::CalendarHolidayType standardType READ standardType WRITE setStandardType)

public:
    explicit CalendarHolidaySet(QObject* parent = nullptr);
    ~CalendarHolidaySet() override;

    QString name() const { return mName; }
    virtual void setName(const QString& name);
    QString hash() const { return mHash; }
    virtual void setHash(const QString& hash);
    virtual CalendarHolidayList calendarHolidays() const { return mCalendarHolidays; }
    CalendarHoliday::CalendarHolidayType standardType() const { return mStandardType; }
    virtual void setStandardType(CalendarHoliday::CalendarHolidayType type);

    // Every new set starts with a fresh hash.
    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // The set owns its holidays and deletes them with itself.
    void addCalendarHoliday(CalendarHoliday* holiday);
    // Hands the first entry that is this holiday to the caller, who deletes it.
    bool removeCalendarHoliday(CalendarHoliday* holiday);

private:
    QString mName;
    QString mHash;
    CalendarHolidayList mCalendarHolidays;
    CalendarHoliday::CalendarHolidayType mStandardType = CalendarHoliday::Event;
};
