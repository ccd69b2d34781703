/*
 * Keeps a calendar's start date, language, look and holiday choices, together with its style
 * object. Setters go through changeProperty(), while loading and resetting write the fields
 * directly. The style is built from a class name in the project's attributes, so setProject() must
 * come before a style can be chosen; later attribute changes arrive in onPropertyDidChange().
 * Holidays come from two places: a day list loaded by key, and the user's own sets, named by
 * hashes in mHolidaySetKey. The year functions all start from currentDate(), which
 * setCurrentDate() can override.
 */
#include "model/calendar/Calendar.h"

#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/calendar/CalendarStyle.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "online/HolidayListLoader.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QThread>

namespace {

// These greys are the defaults of both setInitialLook() and initFromNode(), so a new calendar and
// a node without colours look alike.
const QColor kDarkGrey(66, 66, 66);
const QColor kLightGrey(235, 235, 235);
const QColor kMidGrey(120, 120, 120);

// One date for the whole process; while it is invalid, the system date applies.
QDate& currentDateOverride()
{
    static QDate date;
    return date;
}

// The default stands in for a missing attribute only. An attribute that is present but not a
// number reads as 0.
int intAttribute(const QDomElement& element, const QString& name, const QString& defaultText)
{
    return element.attribute(name, defaultText).toInt();
}

double doubleAttribute(const QDomElement& element, const QString& name, const QString& defaultText)
{
    return element.attribute(name, defaultText).toDouble();
}

} // namespace

Calendar::Calendar(QObject* parent)
    : PropertyObserver(parent)
{
}

Calendar::~Calendar() = default;

// The range is not checked here, unlike in updateStartValues(); a month outside 1 to 12 makes
// startDate() invalid.
void Calendar::setStartMonth(int month)
{
    changeProperty(mStartMonth, month, PropertyKeys::startMonth, tr("Calendar start month changed"));
}

void Calendar::setCountFamilyMember(int count)
{
    changeProperty(mCountFamilyMember, count, PropertyKeys::countFamilyMember, tr("Calendar count family member changed"));
}

void Calendar::setFamilyMembers(const QString& members)
{
    changeProperty(mFamilyMembers, members, PropertyKeys::familyMembers, tr("Family Members Changed"));
}

void Calendar::setFamilyMemberColor(const QColor& color)
{
    changeProperty(mFamilyMemberColor, color, PropertyKeys::familyMemberColor, tr("Family Member color changed"));
}

void Calendar::setStartYear(int year)
{
    changeProperty(mStartYear, year, PropertyKeys::startYear, tr("Calendar start year changed"));
}

void Calendar::setLanguage(const QLocale& language)
{
    changeProperty(mLanguage, language, PropertyKeys::language, tr("Calendar language changed"));
}

void Calendar::setBackgroundOpacity(double opacity)
{
    changeProperty(mBackgroundOpacity, opacity, PropertyKeys::backgroundOpacity, tr("Calendar background opacity changed"));
}

void Calendar::setBackgroundColor(const QColor& color)
{
    changeProperty(mBackgroundColor, color, PropertyKeys::backgroundColor, tr("Calendar background color changed"));
}

void Calendar::setHeaderColor(const QColor& color)
{
    changeProperty(mHeaderColor, color, PropertyKeys::headerColor, tr("Calendar header color changed"));
}

void Calendar::setWeekdayColor(const QColor& color)
{
    changeProperty(mWeekdayColor, color, PropertyKeys::weekdayColor, tr("Calendar weekday color changed"));
}

void Calendar::setSaturdayColor(const QColor& color)
{
    changeProperty(mSaturdayColor, color, PropertyKeys::saturdayColor, tr("Calendar saturday color changed"));
}

void Calendar::setSundayColor(const QColor& color)
{
    changeProperty(mSundayColor, color, PropertyKeys::sundayColor, tr("Calendar sunday color changed"));
}

void Calendar::setHolidayColor(const QColor& color)
{
    changeProperty(mHolidayColor, color, PropertyKeys::holidayColor, tr("Calendar holiday color changed"));
}

void Calendar::setGridColor(const QColor& color)
{
    changeProperty(mGridColor, color, PropertyKeys::gridColor, tr("Calendar grid color changed"));
}

void Calendar::setYearColor(const QColor& color)
{
    changeProperty(mYearColor, color, PropertyKeys::yearColor, tr("Calendar year color changed"));
}

void Calendar::setWeekNumberColor(const QColor& color)
{
    changeProperty(mWeekNumberColor, color, PropertyKeys::weekNumberColor, tr("Calendar weeknumber color changed"));
}

void Calendar::setShowWeekNumber(int show)
{
    changeProperty(mShowWeekNumber, show, PropertyKeys::showWeekNumber, tr("Calendar show week number changed"));
}

// Loads no days itself: onPropertyDidChange() does that when it is told of this key for this
// calendar.
void Calendar::setHolidayListKey(const QString& key)
{
    changeProperty(mHolidayListKey, key, PropertyKeys::holidayListKey, tr("Holiday List Key Changed"));
}

void Calendar::setShowHolidays(int show)
{
    changeProperty(mShowHolidays, show, PropertyKeys::showHolidays, tr("Calendar show Holidays changed"));
}

// The key is a list of set hashes, each ended by a semicolon, as updateActiveStateForHolidaySet()
// builds it.
void Calendar::setHolidaySetKey(const QString& key)
{
    changeProperty(mHolidaySetKey, key, PropertyKeys::holidaySetKey, tr("Holiday Set Key Changed"));
}

void Calendar::setMarginLeft(double margin)
{
    changeProperty(mMarginLeft, margin, PropertyKeys::marginLeft, tr("Calendar margin left changed"));
}

void Calendar::setMarginRight(double margin)
{
    changeProperty(mMarginRight, margin, PropertyKeys::marginRight, tr("Calendar margin right changed"));
}

// The calendar owns the style and deletes it when another takes its place, so the pointer should
// not be kept across a style change.
CalendarStyle* Calendar::calendarStyle() const
{
    return mCalendarStyle;
}

// Brings a new calendar to its defaults. The style comes last and needs a project; without one
// that step logs a warning and leaves the style unset.
void Calendar::init()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Qt moves an object only from the thread it lives in and only when it has no parent, so
        // both are checked before it goes to the application's thread.
        if (thread() == QThread::currentThread() && !parent())
            moveToThread(application->thread());
    }
    initializeDateAndLanguage();
    setInitialLook();
    setCalendarStyleFromProjectCalendarStyleAttribute(nullptr, false);
}

// Writes the fields directly, so a reset does not appear as a series of property changes. Start
// date, language and style are left alone.
void Calendar::setInitialLook()
{
    mCountFamilyMember = 1;
    mFamilyMembers.clear();
    mBackgroundOpacity = 1.0;
    mBackgroundColor = QColor(Qt::white);
    mHeaderColor = kDarkGrey;
    mWeekdayColor = kDarkGrey;
    mSaturdayColor = kDarkGrey;
    mSundayColor = kDarkGrey;
    mHolidayColor = kDarkGrey;
    mGridColor = kLightGrey;
    mYearColor = kMidGrey;
    mWeekNumberColor = kDarkGrey;
    // Follows the weekday colour, so it has to be set after it.
    mFamilyMemberColor = mWeekdayColor;
    mShowWeekNumber = 0;
    mHolidayListKey.clear();
    mShowHolidays = 0;
    mHolidaySetKey.clear();
    mMarginLeft = 0.0;
    mMarginRight = 0.0;
}

// Reads the fields directly, without change reports, and then does by hand what the setters would
// have set off: loading the holiday days and choosing the style.
void Calendar::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Q_UNUSED(mode)
    const QString defaultYear = QString::number(defaultStartYear());
    mStartMonth = intAttribute(element, QStringLiteral("startMonth"), QStringLiteral("1"));
    mStartYear = intAttribute(element, QStringLiteral("startYear"), defaultYear);
    mCountFamilyMember = intAttribute(element, QStringLiteral("countFamilyMember"), QStringLiteral("1"));
    // The stored code is matched to an offered language by its first two letters; a missing code
    // gives the default language.
    mLanguage = defaultLanguage(element.attribute(QStringLiteral("language")));
    mBackgroundOpacity = doubleAttribute(element, QStringLiteral("backgroundOpacity"), QStringLiteral("1"));
    mMarginLeft = doubleAttribute(element, QStringLiteral("marginLeft"), QStringLiteral("0"));
    mMarginRight = doubleAttribute(element, QStringLiteral("marginRight"), QStringLiteral("0"));
    mBackgroundColor = loadColorFromElement(element, QStringLiteral("backgroundColor"), QColor(Qt::white));
    mHeaderColor = loadColorFromElement(element, QStringLiteral("headerColor"), kDarkGrey);
    mGridColor = loadColorFromElement(element, QStringLiteral("gridColor"), kLightGrey);
    mWeekdayColor = loadColorFromElement(element, QStringLiteral("weekdayColor"), kDarkGrey);
    mWeekNumberColor = loadColorFromElement(element, QStringLiteral("weekNumberColor"), kDarkGrey);
    mSaturdayColor = loadColorFromElement(element, QStringLiteral("saturdayColor"), kDarkGrey);
    mYearColor = loadColorFromElement(element, QStringLiteral("yearColor"), kMidGrey);
    mHolidayColor = loadColorFromElement(element, QStringLiteral("holidayColor"), kDarkGrey);
    mSundayColor = loadColorFromElement(element, QStringLiteral("sundayColor"), kDarkGrey);
    mShowWeekNumber = intAttribute(element, QStringLiteral("showWeekNumber"), QStringLiteral("0"));
    mShowHolidays = intAttribute(element, QStringLiteral("showHolidays"), QStringLiteral("0"));
    mHolidayListKey = element.attribute(QStringLiteral("holidayListKey"));
    mHolidaySetKey = element.attribute(QStringLiteral("holidaySetKey"));
    mFamilyMembers = element.attribute(QStringLiteral("familyMembers"));
    // Falls back to the weekday colour just read, not to a fixed grey, so it must come after that
    // colour.
    mFamilyMemberColor = loadColorFromElement(element, QStringLiteral("familyMemberColor"), mWeekdayColor);
    // The key was assigned without a notification, so its days have to be loaded here.
    reloadHolidayDays(mHolidayListKey);
    // The class name of the style is an attribute of the project, so without a project the choice
    // waits for a later call.
    if (project()) {
        setCalendarStyleFromProjectCalendarStyleAttribute(nullptr, false);
    } else {
        qWarning() << "Calendar::initFromNode: project() is null, skipping "
                      "setCalendarStyleFromProjectCalendarStyleAttribute";
    }
}

void Calendar::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Q_UNUSED(mode)
    element.setAttribute(QStringLiteral("startMonth"), mStartMonth);
    element.setAttribute(QStringLiteral("startYear"), mStartYear);
    element.setAttribute(QStringLiteral("countFamilyMember"), mCountFamilyMember);
    // Stored as language and territory, such as "de_DE"; reading uses just the first two letters.
    element.setAttribute(QStringLiteral("language"), mLanguage.name());
    // The shortest form that reads back as the same double: 0.1 is written as "0.1", without
    // rounding loss.
    element.setAttribute(QStringLiteral("backgroundOpacity"), QString::number(mBackgroundOpacity, 'g', QLocale::FloatingPointShortest));
    element.setAttribute(QStringLiteral("marginLeft"), QString::number(mMarginLeft, 'g', QLocale::FloatingPointShortest));
    element.setAttribute(QStringLiteral("marginRight"), QString::number(mMarginRight, 'g', QLocale::FloatingPointShortest));
    element.setAttribute(QStringLiteral("showWeekNumber"), mShowWeekNumber);
    element.setAttribute(QStringLiteral("showHolidays"), mShowHolidays);
    saveColorToElement(element, mBackgroundColor, QStringLiteral("backgroundColor"));
    saveColorToElement(element, mHeaderColor, QStringLiteral("headerColor"));
    saveColorToElement(element, mWeekdayColor, QStringLiteral("weekdayColor"));
    saveColorToElement(element, mWeekNumberColor, QStringLiteral("weekNumberColor"));
    saveColorToElement(element, mSaturdayColor, QStringLiteral("saturdayColor"));
    saveColorToElement(element, mSundayColor, QStringLiteral("sundayColor"));
    saveColorToElement(element, mHolidayColor, QStringLiteral("holidayColor"));
    saveColorToElement(element, mGridColor, QStringLiteral("gridColor"));
    saveColorToElement(element, mYearColor, QStringLiteral("yearColor"));
    element.setAttribute(QStringLiteral("holidayListKey"), mHolidayListKey);
    element.setAttribute(QStringLiteral("holidaySetKey"), mHolidaySetKey);
    element.setAttribute(QStringLiteral("familyMembers"), mFamilyMembers);
    saveColorToElement(element, mFamilyMemberColor, QStringLiteral("familyMemberColor"));
}

// The calendar starts in January of the year after the current one, in the language of the
// application.
void Calendar::initializeDateAndLanguage()
{
    mStartMonth = 1;
    mStartYear = defaultStartYear();
    mLanguage = defaultLanguage(QString());
}

// Moves the calendar to another project, or to none when given null. This does not choose a style
// by itself; that follows with an attribute change or an explicit call.
void Calendar::setProject(Project* project)
{
    // The old connection goes first. Otherwise the former project would go on reporting here, and
    // setting the same project twice would deliver each change twice.
    if (mConnectedProject)
        disconnect(mConnectedProject, nullptr, this, nullptr);
    mConnectedProject = project;
    // project() reads the parent observer, so this is what makes the new project visible to the
    // other methods.
    setParentObserver(project);
    if (project)
        connect(project, &RootPropertyObserver::propertyDidChange, this, &Calendar::onPropertyDidChange);
}

// Null when there is no parent observer or when it is not a Project.
Project* Calendar::project() const
{
    return qobject_cast<Project*>(parentObserver());
}

// Builds the style named by the project's CalendarStyle attribute and swaps it in. A given project
// supplies only the name; the style and the sheets to refresh belong to this calendar's own
// project. When no calendar style can be made, the current one stays.
void Calendar::setCalendarStyleFromProjectCalendarStyleAttribute(Project* project, bool resetMargins)
{
    Project* own = this->project();
    if (!own) {
        qWarning() << "Calendar::setCalendarStyleFromProjectCalendarStyleAttribute: project() is null, skipping";
        return;
    }
    const Project* source = project ? project : own;
    const QString name = source->attribute(AttributeName::CalendarStyle).value(AttributeValue::kClassNameKey).toString();
    // The same style again changes nothing, so the margins stay even when resetMargins is set.
    if (mCalendarStyle && mCalendarStyle->className() == name)
        return;
    // The name comes with catalogue data, which may be downloaded: only a calendar style is taken.
    Storable* made = name.isEmpty() ? nullptr : Storable::construct(name);
    auto* style = qobject_cast<CalendarStyle*>(made ? Storable::asObject(made) : nullptr);
    if (!style) {
        // An object of some other class is freed here; for a null pointer the delete does nothing.
        delete made;
        qWarning() << "Calendar::setCalendarStyleFromProjectCalendarStyleAttribute: no calendar style named"
                   << name << "- keeping the current style";
        return;
    }
    // The new style is fully set up before it replaces the old one, so mCalendarStyle does not
    // point to a half-prepared object.
    style->init();
    style->setParentObserver(this);
    style->setupCustomObservations();

    CalendarStyle* old = mCalendarStyle;
    mCalendarStyle = style;
    if (resetMargins) {
        mMarginLeft = 0.0;
        mMarginRight = 0.0;
    }
    // Reported while both styles still exist; the old one is deleted only afterwards.
    trackPropertyChange(this, PropertyKeys::calendarStyle, QVariant::fromValue<QObject*>(old),
                        QVariant::fromValue<QObject*>(style));
    delete old;

    // Calendar pages take their grid areas from the style.
    for (Sheet* sheet : own->sheets()) {
        if (sheet)
            sheet->triggerMagneticGridRecreation();
    }
}

// A missing style and the style class "CalendarStyleNone" both mean that no calendar is shown.
bool Calendar::isActive() const
{
    return mCalendarStyle && mCalendarStyle->className() != QLatin1String("CalendarStyleNone");
}

// The first day of the start month; an impossible month or year 0 gives an invalid date.
QDate Calendar::startDate() const
{
    return QDate(mStartYear, mStartMonth, 1);
}

// Takes over the look and holiday choices of another calendar by direct assignment, without
// passing through the setters. Start date and language are not copied but reset to their defaults,
// even when other is null.
void Calendar::assignFromOther(Calendar* other, bool takeStyle)
{
    initializeDateAndLanguage();
    if (!other)
        return;
    mBackgroundOpacity = other->mBackgroundOpacity;
    mMarginLeft = other->mMarginLeft;
    mMarginRight = other->mMarginRight;
    mCountFamilyMember = other->mCountFamilyMember;
    mBackgroundColor = other->mBackgroundColor;
    mHeaderColor = other->mHeaderColor;
    mWeekdayColor = other->mWeekdayColor;
    mWeekNumberColor = other->mWeekNumberColor;
    mSaturdayColor = other->mSaturdayColor;
    mSundayColor = other->mSundayColor;
    mHolidayColor = other->mHolidayColor;
    mYearColor = other->mYearColor;
    mGridColor = other->mGridColor;
    mShowWeekNumber = other->mShowWeekNumber;
    mShowHolidays = other->mShowHolidays;
    mHolidayListKey = other->mHolidayListKey;
    mHolidaySetKey = other->mHolidaySetKey;
    mFamilyMembers = other->mFamilyMembers;
    mFamilyMemberColor = other->mFamilyMemberColor;
    // Only the style's name comes from the other project; this calendar still builds its own
    // object. If other has no project, its own project's attribute is used.
    if (takeStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute(other->project(), false);
}

// Copies through the setters, so the copied values pass through changeProperty(), unlike in
// assignFromOther(). The reset of start date and language is still a direct write.
void Calendar::assignFromOtherWithRedo(Calendar* other, bool takeStyle)
{
    initializeDateAndLanguage();
    if (!other)
        return;
    setBackgroundOpacity(other->backgroundOpacity());
    setMarginLeft(other->marginLeft());
    setMarginRight(other->marginRight());
    setBackgroundColor(other->backgroundColor());
    setHeaderColor(other->headerColor());
    setWeekdayColor(other->weekdayColor());
    setWeekNumberColor(other->weekNumberColor());
    setSaturdayColor(other->saturdayColor());
    setSundayColor(other->sundayColor());
    setYearColor(other->yearColor());
    setHolidayColor(other->holidayColor());
    setShowWeekNumber(other->showWeekNumber());
    setShowHolidays(other->showHolidays());
    setHolidayListKey(other->holidayListKey());
    setCountFamilyMember(other->countFamilyMember());
    setFamilyMembers(other->familyMembers());
    setFamilyMemberColor(other->familyMemberColor());
    setHolidaySetKey(other->holidaySetKey());
    if (takeStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute(other->project(), false);
}

// Month and year are checked separately, so a bad value does not hold back a good one: month 13
// with year 2030 keeps the old month and takes the year. The language is taken as given, and the
// fields are written without change reports.
void Calendar::updateStartValues(int year, int month, const QLocale& language)
{
    if (month < 1 || month > 12)
        qWarning() << "Calendar::updateStartValues: ignoring invalid start month" << month;
    else
        mStartMonth = month;
    if (year <= 0)
        qWarning() << "Calendar::updateStartValues: ignoring invalid start year" << year;
    else
        mStartYear = year;
    mLanguage = language;
}

// True for a stored year that has passed or lies too far ahead to be offered for a new calendar.
bool Calendar::hasInactiveStartYear() const
{
    return !startYearIsActive(mStartYear);
}

// Replaces the loaded days only. The stored mHolidayListKey stays, so saveToNode() still writes
// the earlier key.
void Calendar::setCurrentHolidayKey(const QString& key)
{
    reloadHolidayDays(key);
}

// A definition made from the date alone serves as the search key, so finding a day rests on how
// HolidayDayDefinition compares.
bool Calendar::dayIsHoliday(const QDate& date) const
{
    return date.isValid() && mHolidayDays.contains(HolidayDayDefinition(date));
}

HolidayDayDefinition Calendar::definitionForHoliday(const QDate& date) const
{
    const qsizetype index = mHolidayDays.indexOf(HolidayDayDefinition(date));
    // A day that is not in the list gives a default definition, because at() must not be called
    // with -1.
    return index < 0 ? HolidayDayDefinition() : mHolidayDays.at(index);
}

// Looks up the hashes of mHolidaySetKey in the user's settings, in key order. A hash without a
// saved set is skipped.
QList<CalendarHolidaySet*> Calendar::activeHolidaySets() const
{
    QList<CalendarHolidaySet*> sets;
    const UserDefault* settings = UserDefault::instance();
    // Skipping empty parts absorbs the closing semicolon: "a;b;" gives "a" and "b" and no third,
    // empty hash.
    for (const QString& hash : mHolidaySetKey.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (CalendarHolidaySet* set = settings->_savedCalendarSet(hash))
            sets << set;
    }
    return sets;
}

// Rebuilds the whole key from the sets that could be found, so hashes without a saved set drop out
// at the next update. Activating a set twice lists it once, and a null set adds nothing.
void Calendar::updateActiveStateForHolidaySet(CalendarHolidaySet* set, bool active)
{
    QList<CalendarHolidaySet*> sets = activeHolidaySets();
    if (active) {
        if (set && !sets.contains(set))
            sets << set;
    } else {
        sets.removeAll(set);
    }
    QString key;
    for (const CalendarHolidaySet* entry : sets)
        key += entry->hash() + QLatin1Char(';');
    // Stored through the setter, so the change passes through changeProperty().
    setHolidaySetKey(key);
}

// Finds the user's own holiday on a date, apart from the loaded day list that dayIsHoliday()
// searches. When several sets have one on that day, the set named first in the key wins.
CalendarHoliday* Calendar::customerHolidayForDate(const QDate& date) const
{
    if (!date.isValid())
        return nullptr;
    for (const CalendarHolidaySet* set : activeHolidaySets()) {
        for (CalendarHoliday* holiday : set->calendarHolidays()) {
            // The holiday works out its date for this calendar, so the comparison uses that result
            // and not a fixed stored day.
            if (holiday && holiday->dateForCalendar(this) == date)
                return holiday;
        }
    }
    return nullptr;
}

// Replaces the previous days as a whole; nothing is merged.
void Calendar::reloadHolidayDays(const QString& key)
{
    mHolidayDays = HolidayListLoader::instance()->dateListForKey(key);
}

QDate Calendar::currentDate()
{
    const QDate& date = currentDateOverride();
    return date.isValid() ? date : QDate::currentDate();
}

// An invalid date, such as QDate(), ends the override and brings back the system date.
void Calendar::setCurrentDate(const QDate& date)
{
    currentDateOverride() = date;
}

// In 2030 a new calendar starts in 2031.
int Calendar::defaultStartYear()
{
    return currentDate().year() + 1;
}

int Calendar::firstActiveStartYear()
{
    return currentDate().year();
}

// Together with firstActiveStartYear() this spans five years, both ends included: in 2030 they run
// from 2030 to 2034.
int Calendar::lastActiveStartYear()
{
    return currentDate().year() + 4;
}

bool Calendar::startYearIsActive(int year)
{
    return year >= firstActiveStartYear() && year <= lastActiveStartYear();
}

// Lists the active years in ascending order and adds the given year when it lies outside them, so
// a stored choice stays selectable. In 2030, 2027 gives 2027 and then 2030 to 2034, while 2040 is
// added at the end. A year of 0 adds nothing.
QList<int> Calendar::startYearList(int year)
{
    QList<int> years;
    if (year != 0 && year < firstActiveStartYear())
        years << year;
    for (int active = firstActiveStartYear(); active <= lastActiveStartYear(); ++active)
        years << active;
    if (year != 0 && year > lastActiveStartYear())
        years << year;
    return years;
}

// Built anew on each call, so the names follow the translation in use at that moment.
QList<CalendarLanguage> Calendar::availibleLanguages()
{
    const auto make = [](const char* code, const QString& name) {
        return CalendarLanguage{QLocale(QString::fromLatin1(code)), name, QString::fromLatin1(code)};
    };
    return {make("en", tr("English")), make("de", tr("German")), make("fr", tr("French")),
            make("it", tr("Italian"))};
}

// Maps a code to one of the offered languages by its first two letters, ignoring case: "de_AT" and
// "DE" both give German. An empty code stands for the application's language, and a code that
// matches none falls back to the application's locale.
QLocale Calendar::defaultLanguage(const QString& code)
{
    QString wanted = code.isEmpty() ? LocalisationUtilities::lanId() : code;
    wanted = wanted.left(2).toLower();
    for (const CalendarLanguage& language : availibleLanguages()) {
        if (language.locale.name().left(2).toLower() == wanted)
            return language.locale;
    }
    return LocalisationUtilities::lanLocale();
}

// Reacts to two changes: this calendar's own holiday list key, which reloads the days, and the
// project's attributes, which may name another style.
void Calendar::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                   QVariant newValue)
{
    Q_UNUSED(oldValue)
    if (key == PropertyKeys::holidayListKey && observer == this) {
        // Taken from the notification, so the days match the reported key.
        reloadHolidayDays(newValue.toString());
        return;
    }
    // Attribute changes of observers other than the calendar's project are ignored.
    if (key != PropertyKeys::attribute || observer != project())
        return;
    // The project has many attributes, and only the CalendarStyle kind matters here. The margins
    // are kept when the style changes this way.
    if (newValue.value<AttributeValue>().kind() == AttributeName::CalendarStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute(nullptr, false);
}
