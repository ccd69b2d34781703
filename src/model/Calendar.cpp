/*
 * Holds the settings of a calendar, loads and saves them as XML attributes, and keeps a style
 * object that matches the project's calendar style attribute. The style is not saved with the
 * calendar: its class name is looked up in the project on init, on load and whenever that
 * attribute changes, so the calendar needs its project before a style can be made. The single
 * setters go through the undo mechanism, while loading, copying and updateStartValues write the
 * fields directly.
 */
#include "model/Calendar.h"

#include "app/LocalisationUtilities.h"
#include "model/AttributeName.h"
#include "model/AttributeValue.h"
#include "model/CalendarStyle.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"

#include <QCoreApplication>
#include <QDate>
#include <QDomElement>
#include <QDebug>
#include <QThread>

namespace {

const QColor kDarkGrey(66, 66, 66);

} // namespace

Calendar::Calendar(QObject* parent)
    : PropertyObserver(parent)
{
}

Calendar::~Calendar() = default;

// Hands the change to changeProperty with a text for the undo step, unlike updateStartValues,
// which sets the field itself.
void Calendar::setStartMonth(int month)
{
    changeProperty(mStartMonth, month, PropertyKeys::startMonth, tr("Calendar start month changed"));
}

void Calendar::setStartYear(int year)
{
    changeProperty(mStartYear, year, PropertyKeys::startYear, tr("Calendar start year changed"));
}

void Calendar::setLanguage(const QLocale& language)
{
    // Without this check, choosing the current language again would leave an undo step that
    // changes nothing.
    if (mLanguage == language)
        return;
    // With the undo stack locked, no command may be added, so the field is written here and the
    // change reported directly. The old value has to be taken before the assignment.
    if (undoStackIsLocked()) {
        const QVariant oldValue = QVariant::fromValue(mLanguage);
        mLanguage = language;
        trackPropertyChange(this, PropertyKeys::language, oldValue, QVariant::fromValue(mLanguage));
        return;
    }
    // This path does not assign mLanguage; it leaves the change to the command, which carries both
    // values.
    pushPropertyUndoCommand(PropertyKeys::language, QVariant::fromValue(mLanguage), QVariant::fromValue(language),
                            tr("Calendar language changed"));
}

CalendarStyle* Calendar::calendarStyle() const
{
    return mCalendarStyle;
}

// Fills in the defaults first and asks for the style last, since that step depends on the project
// and does nothing without one. Margins need no reset there because setInitialLook has just set
// them to 0.
void Calendar::init()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Qt lets an object be moved only from the thread it lives in and only if it has no
        // parent, hence both checks. A calendar made in a worker thread thus ends up in the
        // application's thread.
        if (thread() == QThread::currentThread() && !parent())
            moveToThread(application->thread());
    }
    initializeDateAndLanguage();
    setInitialLook();
    setCalendarStyleFromProjectCalendarStyleAttribute(nullptr, false);
}

// Leaves start month, year, language and style alone. The fallbacks in initFromNode repeat these
// values, so a default changed here has to be changed there too, or new and loaded calendars will
// differ.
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
    mGridColor = QColor(235, 235, 235);
    mYearColor = QColor(120, 120, 120);
    mWeekNumberColor = kDarkGrey;
    // Has to follow the weekday colour, which it copies.
    mFamilyMemberColor = mWeekdayColor;
    mShowWeekNumber = 0;
    mHolidayListKey.clear();
    mShowHolidays = 0;
    mHolidaySetKey.clear();
    mMarginLeft = 0.0;
    mMarginRight = 0.0;
}

namespace {

// The fallback stands in for a missing attribute only. An attribute that is present but holds no
// integer, even an empty one, gives 0.
int intAttribute(const QDomElement& element, const QString& name, const QString& fallback)
{
    bool ok = false;
    const int value = element.attribute(name, fallback).toInt(&ok);
    return ok ? value : 0;
}

double doubleAttribute(const QDomElement& element, const QString& name, const QString& fallback)
{
    bool ok = false;
    const double value = element.attribute(name, fallback).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

// Sets the fields directly, without undo steps or change reports. Each missing attribute gets its
// own default, so a node with only some of the attributes can still be loaded.
void Calendar::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mStartMonth = intAttribute(element, QStringLiteral("startMonth"), QStringLiteral("1"));
    mStartYear = intAttribute(element, QStringLiteral("startYear"), QString::number(defaultStartYear()));
    mCountFamilyMember = intAttribute(element, QStringLiteral("countFamilyMember"), QStringLiteral("1"));
    mLanguage = defaultLanguage(element.attribute(QStringLiteral("language")));
    mBackgroundOpacity = doubleAttribute(element, QStringLiteral("backgroundOpacity"), QStringLiteral("1"));
    mMarginLeft = doubleAttribute(element, QStringLiteral("marginLeft"), QStringLiteral("0"));
    mMarginRight = doubleAttribute(element, QStringLiteral("marginRight"), QStringLiteral("0"));
    mBackgroundColor = loadColorFromElement(element, QStringLiteral("backgroundColor"), QColor(Qt::white));
    mHeaderColor = loadColorFromElement(element, QStringLiteral("headerColor"), kDarkGrey);
    mGridColor = loadColorFromElement(element, QStringLiteral("gridColor"), QColor(235, 235, 235));
    mWeekdayColor = loadColorFromElement(element, QStringLiteral("weekdayColor"), kDarkGrey);
    mWeekNumberColor = loadColorFromElement(element, QStringLiteral("weekNumberColor"), kDarkGrey);
    mSaturdayColor = loadColorFromElement(element, QStringLiteral("saturdayColor"), kDarkGrey);
    mYearColor = loadColorFromElement(element, QStringLiteral("yearColor"), QColor(120, 120, 120));
    mHolidayColor = loadColorFromElement(element, QStringLiteral("holidayColor"), kDarkGrey);
    mSundayColor = loadColorFromElement(element, QStringLiteral("sundayColor"), kDarkGrey);
    mShowWeekNumber = intAttribute(element, QStringLiteral("showWeekNumber"), QStringLiteral("0"));
    mShowHolidays = intAttribute(element, QStringLiteral("showHolidays"), QStringLiteral("0"));
    mHolidayListKey = element.attribute(QStringLiteral("holidayListKey"));
    mHolidaySetKey = element.attribute(QStringLiteral("holidaySetKey"));
    mFamilyMembers = element.attribute(QStringLiteral("familyMembers"));
    // Falls back to the weekday colour just read, not to a fixed grey, so this line has to stay
    // below the one that loads mWeekdayColor.
    mFamilyMemberColor = loadColorFromElement(element, QStringLiteral("familyMemberColor"), mWeekdayColor);
    // The settings read so far stay in place; just the style is left as it was.
    if (!project()) {
        qWarning() << "Calendar::initFromNode: project() is null, skipping "
                      "setCalendarStyleFromProjectCalendarStyleAttribute";
        return;
    }
    setCalendarStyleFromProjectCalendarStyleAttribute(nullptr, false);
}

// Uses the same attribute names that initFromNode reads; a name changed on one side alone would
// silently turn into the default on loading.
void Calendar::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("startMonth"), mStartMonth);
    element.setAttribute(QStringLiteral("startYear"), mStartYear);
    element.setAttribute(QStringLiteral("countFamilyMember"), mCountFamilyMember);
    // Writes language and country, for example "de_DE"; defaultLanguage compares just the first
    // two letters when this is read back.
    element.setAttribute(QStringLiteral("language"), mLanguage.name());
    element.setAttribute(QStringLiteral("backgroundOpacity"), mBackgroundOpacity);
    element.setAttribute(QStringLiteral("marginLeft"), mMarginLeft);
    element.setAttribute(QStringLiteral("marginRight"), mMarginRight);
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

// A new calendar starts in January of next year, in the language of the application.
void Calendar::initializeDateAndLanguage()
{
    mStartMonth = 1;
    mStartYear = defaultStartYear();
    mLanguage = defaultLanguage(QString());
}

void Calendar::setProject(Project* project)
{
    // Drops the connection to the previous project first. Otherwise the calendar would go on
    // hearing from it, and setting the same project twice would run the slot twice per change. A
    // null project just disconnects.
    if (mConnectedProject)
        disconnect(mConnectedProject, nullptr, this, nullptr);
    mConnectedProject = project;
    setParentObserver(project);
    if (project)
        connect(project, &RootPropertyObserver::propertyDidChange, this, &Calendar::onPropertyDidChange);
}

// Null when there is no parent observer or when it is not a Project, so callers have to check.
Project* Calendar::project() const
{
    return qobject_cast<Project*>(parentObserver());
}

// Makes the style named by the given project, or by the calendar's own project when null is
// passed. The own project is required in either case. A style that already has the wanted class is
// kept as it is, and then the margins are not reset either, even with resetMargins.
void Calendar::setCalendarStyleFromProjectCalendarStyleAttribute(Project* project, bool resetMargins)
{
    Project* own = this->project();
    if (!own) {
        qWarning() << "Calendar::setCalendarStyleFromProjectCalendarStyleAttribute: project() is null, skipping";
        return;
    }
    const Project* source = project ? project : own;
    const QString name = source->attribute(AttributeName::CalendarStyle).value(AttributeValue::kClassNameKey).toString();
    if (mCalendarStyle && mCalendarStyle->className() == name)
        return;
    // A name that is no calendar style keeps the style there is.
    Storable* made = name.isEmpty() ? nullptr : Storable::construct(name);
    // The name may construct some other Storable; the cast then gives null and the object is
    // deleted again. For an empty name both pointers are null, and deleting null does nothing.
    auto* style = dynamic_cast<CalendarStyle*>(made);
    if (!style) {
        delete made;
        return;
    }
    // The new style is initialised and attached before it replaces the old one, so mCalendarStyle
    // does not point at a half-prepared object.
    style->init();
    style->setParentObserver(this);
    style->setupCustomObservations();

    CalendarStyle* old = mCalendarStyle;
    mCalendarStyle = style;
    if (resetMargins) {
        mMarginLeft = 0.0;
        mMarginRight = 0.0;
    }
    // Reported once the new style and margins are in place, so receivers see the finished state.
    // The old style is deleted right after this call; a receiver must not keep the old pointer.
    trackPropertyChange(this, PropertyKeys::calendarStyle, QVariant::fromValue<QObject*>(old),
                        QVariant::fromValue<QObject*>(style));
    delete old;
}

// Copies the look, but not start month, year or language, which go back to their defaults even
// when other is null.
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
    // Takes the style name from the other calendar's project, or from the own one if the other has
    // none. Margins are not reset, since they were copied just above.
    if (takeStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute(other->project(), false);
}

// Month and year are checked separately: for year 2025 and month 13, the month keeps its old value
// while the year becomes 2025. The language is taken in either case.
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

int Calendar::defaultStartYear()
{
    return QDate::currentDate().year() + 1;
}

// The list is built on each call, so the names follow the translation in use at that moment. It
// also sets which languages defaultLanguage can match.
QList<CalendarLanguage> Calendar::availibleLanguages()
{
    const auto make = [](const char* code, const QString& name) {
        return CalendarLanguage{QLocale(QString::fromLatin1(code)), name, QString::fromLatin1(code)};
    };
    return {make("en", tr("English")), make("de", tr("German")), make("fr", tr("French")),
            make("it", tr("Italian"))};
}

// Compares just the two-letter language: "de_AT" is cut to "de" and gives the German entry. An
// empty code stands for the application's language, and a code outside the list, such as "es",
// gives the application's locale.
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

void Calendar::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                   QVariant newValue)
{
    // Reacts to attribute changes of the own project alone; the signal names the observer that
    // changed, so reports about other objects are passed over.
    if (key != PropertyKeys::attribute || observer != project())
        return;
    // Other kinds of attribute do not affect the style. Margins are kept when the style changes
    // this way.
    if (newValue.value<AttributeValue>().kind() == AttributeName::CalendarStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute(nullptr, false);
}
