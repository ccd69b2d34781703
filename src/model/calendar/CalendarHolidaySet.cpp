/*
 * Keeps a named list of holidays and moves it to and from XML. The constructor sets defaults,
 * which reading then overwrites. Reading builds an object for each child element by its tag name
 * and adds those that are holidays; the set becomes their QObject parent and so deletes them with
 * itself.
 */
#include "model/calendar/CalendarHolidaySet.h"

#include "app/Utilities.h"

CalendarHolidaySet::CalendarHolidaySet(QObject* parent)
    : QObject(parent)
{
    // Inside a constructor this runs the init of this class, never an override in a subclass.
    init();
}

CalendarHolidaySet::~CalendarHolidaySet() = default;

void CalendarHolidaySet::setName(const QString& name)
{
    mName = name;
}

void CalendarHolidaySet::setHash(const QString& hash)
{
    mHash = hash;
}

void CalendarHolidaySet::setStandardType(CalendarHoliday::CalendarHolidayType type)
{
    mStandardType = type;
}

void CalendarHolidaySet::init()
{
    mName.clear();
    mHash = createGuid(false);
    mStandardType = CalendarHoliday::Event;
}

void CalendarHolidaySet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    setName(element.attribute(QStringLiteral("name")));
    // The stored hash replaces the fresh one from init, so references to this set still match
    // after loading.
    setHash(element.attribute(QStringLiteral("hash")));
    // A number outside the known kinds cannot be held by the enumeration; it reads as NoIcon,
    // which is how such a value behaves anyway.
    const int type = element.attribute(QStringLiteral("standardType"), QStringLiteral("0")).toInt();
    // A missing attribute reads as 0, so such a set gets NoIcon and not the Event of init.
    setStandardType(type >= CalendarHoliday::NoIcon && type <= CalendarHoliday::Wedding
                        ? static_cast<CalendarHoliday::CalendarHolidayType>(type)
                        : CalendarHoliday::NoIcon);

    for (const QDomElement& child : Storable::childElements(element)) {
        Storable* made = Storable::construct(child.tagName());
        if (!made)
            continue;
        made->initFromNode(child, mode);
        // Objects of another kind are deleted here because nothing else holds them.
        if (auto* holiday = dynamic_cast<CalendarHoliday*>(made))
            addCalendarHoliday(holiday);
        else
            delete made;
    }
}

void CalendarHolidaySet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("name"), mName);
    element.setAttribute(QStringLiteral("hash"), mHash);
    element.setAttribute(QStringLiteral("standardType"), int(mStandardType));
    for (const CalendarHoliday* holiday : mCalendarHolidays)
        holiday->appendSaveToNode(element, mode);
}

void CalendarHolidaySet::addCalendarHoliday(CalendarHoliday* holiday)
{
    if (!holiday)
        return;
    // This does not touch the list of another set, so a holiday must be removed from its old set
    // first.
    holiday->setParent(this);
    mCalendarHolidays.append(holiday);
}

bool CalendarHolidaySet::removeCalendarHoliday(CalendarHoliday* holiday)
{
    if (!mCalendarHolidays.removeOne(holiday))
        return false;
    // The caller owns the removed holiday from now on.
    if (holiday->parent() == this)
        holiday->setParent(nullptr);
    return true;
}
