#pragma once

#include "model/persistence/Storable.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

class Calendar;

// One personal holiday or event of a holiday set: a day (its year does not count in a calendar),
// a description and an icon kind.
class CalendarHoliday : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)
    Q_PROPERTY(QString holidayDescription READ holidayDescription WRITE setHolidayDescription)
    Q_PROPERTY(CalendarHoliday::CalendarHolidayType holidayType READ holidayType WRITE setHolidayType)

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

    QDate date() const { return mDate; }
    virtual void setDate(const QDate& date) { mDate = date; }
    QString holidayDescription() const { return mHolidayDescription; }
    virtual void setHolidayDescription(const QString& description) { mHolidayDescription = description; }
    CalendarHolidayType holidayType() const { return mHolidayType; }
    virtual void setHolidayType(CalendarHolidayType type) { mHolidayType = type; }

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // "Event", "Birthday", "Dead", "Wedding"; empty for any other value.
    static QString idForType(CalendarHolidayType type);
    // The icon outline, moved to the origin; empty for a type without icon.
    static QPainterPath painterPathForType(CalendarHolidayType type);
    QPainterPath painterPathForType() const { return painterPathForType(mHolidayType); }
    // The icon as a 50 x 50 pixmap in the colour of the application style; null without outline.
    static QPixmap pixmapForType(CalendarHolidayType type);
    QPixmap pixmapForType() const { return pixmapForType(mHolidayType); }

    // The day in the calendar's twelve months from its start month; invalid when it does not exist.
    QDate dateForCalendar(const Calendar* calendar) const;

private:
    static QHash<QString, QPainterPath> _svgPathCache;

    QDate mDate;
    QString mHolidayDescription;
    CalendarHolidayType mHolidayType = Event;
};
