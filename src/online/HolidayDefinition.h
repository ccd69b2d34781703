#pragma once

#include "online/HolidayDayDefinition.h"

#include <QHash>
#include <QList>
#include <QString>

class QDomElement;

// One holiday list of the holiday document (a country or a region): its key, its names by
// language tag, its days in document order and its region lists.
class HolidayDefinition
{
public:
    HolidayDefinition() = default;
    explicit HolidayDefinition(const QDomElement& element);

    void loadHolidayList(const QDomElement& element);

    QString key() const { return mKey; }
    QHash<QString, QString> names() const { return mNames; }
    QList<HolidayDayDefinition> dates() const { return mDates; }
    QList<HolidayDefinition> childs() const { return mChilds; }

    // The name for the user-interface language, else the key.
    QString translatedName() const;
    // The days of the regions along the rest of a list key (see HolidayListLoader::dateListForKey).
    QList<HolidayDayDefinition> dateListForKey(const QString& key) const;

private:
    QString mKey;
    QHash<QString, QString> mNames;
    QList<HolidayDayDefinition> mDates;
    QList<HolidayDefinition> mChilds;
};
