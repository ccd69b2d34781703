/*
 * Builds a tree of holiday definitions from XML, each with its key, names, dates and regions, and
 * collects the dates along a key that leads down through the regions.
 */
#include "online/HolidayDefinition.h"

#include "app/LocalisationUtilities.h"
#include "online/HolidayListLoader.h"

#include <QDomElement>

HolidayDefinition::HolidayDefinition(const QDomElement& element)
{
    loadHolidayList(element);
}

// The element's tag name becomes the key, and each region is read the same way by recursion. Lists
// are appended to and never cleared, so a second call would add to the first.
void HolidayDefinition::loadHolidayList(const QDomElement& element)
{
    mKey = element.tagName();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("dates")) {
            for (QDomElement day = child.firstChildElement(); !day.isNull(); day = day.nextSiblingElement())
                mDates << HolidayDayDefinition(day);
        } else if (tag == QLatin1String("name")) {
            for (QDomElement name = child.firstChildElement(); !name.isNull(); name = name.nextSiblingElement())
                mNames.insert(name.tagName(), name.text());
        } else if (tag == QLatin1String("regions")) {
            for (QDomElement region = child.firstChildElement(); !region.isNull();
                 region = region.nextSiblingElement())
                mChilds << HolidayDefinition(region);
        }
    }
}

QString HolidayDefinition::translatedName() const
{
    // Falls back to the key when there is no name in the current language.
    return mNames.value(LocalisationUtilities::lanId(), mKey);
}

QList<HolidayDayDefinition> HolidayDefinition::dateListForKey(const QString& key) const
{
    QString rest = key;
    // The search gets a copy of the key by pointer, and what it leaves in it is used for the next
    // level down.
    const HolidayDefinition found = HolidayListLoader::definitionForKey(&rest, mChilds);
    // A match without dates ends the walk, which also stops the recursion. This definition's own
    // dates are not part of the result.
    if (found.dates().isEmpty())
        return {};
    return found.dates() + found.dateListForKey(rest);
}
