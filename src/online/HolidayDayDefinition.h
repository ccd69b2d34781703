#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>

class QDomElement;

// One public holiday of the holiday list: its date and its names by language tag.
class HolidayDayDefinition
{
public:
    HolidayDayDefinition() = default;
    explicit HolidayDayDefinition(const QDate& date);
    explicit HolidayDayDefinition(const QDomElement& element);

    QDate date() const { return mDate; }
    QHash<QString, QString> names() const { return mNames; }

    // The name in the locale's language, else the English one, else empty.
    QString translatedName(const QLocale& locale) const;

    // Days are the same day whatever their names.
    bool operator==(const HolidayDayDefinition& other) const { return mDate == other.mDate; }
    bool operator!=(const HolidayDayDefinition& other) const { return !(*this == other); }

private:
    QDate mDate;
    QHash<QString, QString> mNames;
};
