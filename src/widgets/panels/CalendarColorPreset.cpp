/*
 * Holds ten calendar colours under a preset tag, compares them with a calendar and writes them to
 * it. createPresets builds the two fixed schemes; isActive and applyTo then work between the
 * stored colours and the calendar passed in, and a scheme's colours stay as constructed.
 */
#include "widgets/panels/CalendarColorPreset.h"

#include "model/calendar/Calendar.h"

namespace {

// A grey level as the 8-bit colour it is stored as.
QColor grey(double level)
{
    // QColor keeps 16 bits per channel and == compares them all. A level of 0.26 becomes 17039,
    // but its 8-bit value 66 widens back to 16962, so without this round trip isActive would miss
    // a calendar colour that had been stored in 8 bits.
    return QColor::fromRgba(QColor::fromRgbF(float(level), float(level), float(level), 1.0f).rgba());
}

} // namespace

// The colour parameters share one type, so swapped arguments still compile. Sunday and family
// member come last, after the grid colour, not beside Saturday.
CalendarColorPreset::CalendarColorPreset(Preset preset, const QColor& backgroundColor, const QColor& headerColor,
                                         const QColor& weekdayColor, const QColor& weekNumberColor,
                                         const QColor& saturdayColor, const QColor& holidayColor,
                                         const QColor& yearColor, const QColor& gridColor, const QColor& sundayColor,
                                         const QColor& familyMemberColor, QObject* parent)
    : QObject(parent)
    , mBackgroundColor(backgroundColor)
    , mHeaderColor(headerColor)
    , mWeekdayColor(weekdayColor)
    , mWeekNumberColor(weekNumberColor)
    , mSaturdayColor(saturdayColor)
    , mHolidayColor(holidayColor)
    , mYearColor(yearColor)
    , mGridColor(gridColor)
    , mSundayColor(sundayColor)
    , mFamilyMemberColor(familyMemberColor)
    , mPreset(preset)
{
}

// The schemes belong to the given parent; with a null parent the caller has to delete them.
QList<CalendarColorPreset*> CalendarColorPreset::createPresets(QObject* parent)
{
    const QColor text = grey(0.26);
    auto* light = new CalendarColorPreset(Light, QColor(Qt::white), text, text, text, text, text, grey(0.47),
                                          grey(0.92), text, text, parent);
    const QColor pale = grey(0.92);
    const QColor white(Qt::white);
    // White is kept for header, holiday and Sunday; weekday, week number, Saturday and family
    // member take the paler grey.
    auto* dark = new CalendarColorPreset(Dark, QColor(Qt::black), white, pale, pale, pale, white, grey(0.66),
                                         grey(0.13), white, pale, parent);
    return {light, dark};
}

// One differing colour is enough for false, and so is a null calendar.
bool CalendarColorPreset::isActive(const Calendar* calendar) const
{
    if (!calendar)
        return false;
    return calendar->backgroundColor() == mBackgroundColor && calendar->headerColor() == mHeaderColor
           && calendar->weekdayColor() == mWeekdayColor && calendar->saturdayColor() == mSaturdayColor
           && calendar->holidayColor() == mHolidayColor && calendar->yearColor() == mYearColor
           && calendar->gridColor() == mGridColor && calendar->sundayColor() == mSundayColor
           && calendar->familyMemberColor() == mFamilyMemberColor;
}

// Unlike isActive, this needs a non-null calendar.
void CalendarColorPreset::applyTo(Calendar* calendar) const
{
    calendar->setBackgroundColor(mBackgroundColor);
    calendar->setHeaderColor(mHeaderColor);
    calendar->setWeekdayColor(mWeekdayColor);
    calendar->setWeekNumberColor(mWeekNumberColor);
    calendar->setSaturdayColor(mSaturdayColor);
    calendar->setHolidayColor(mHolidayColor);
    calendar->setYearColor(mYearColor);
    calendar->setGridColor(mGridColor);
    calendar->setSundayColor(mSundayColor);
    calendar->setFamilyMemberColor(mFamilyMemberColor);
}
