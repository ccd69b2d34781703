#pragma once

#include "model/persistence/PropertyObserver.h"
#include "model/persistence/Storable.h"
#include "online/HolidayDayDefinition.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>

class CalendarHoliday;
class CalendarHolidaySet;
class CalendarStyle;
class Project;

// One offered language of month and day names.
struct CalendarLanguage {
    QLocale locale;
    QString name;
    QString code;
};

// The calendar settings of a project: start month and year, language, the colours and margins of
// the month grid, holidays and family members, and the month-grid style, which follows the
// project's "calendarStyle" attribute.
class Calendar : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(int startMonth READ startMonth WRITE setStartMonth)
    Q_PROPERTY(int countFamilyMember READ countFamilyMember WRITE setCountFamilyMember)
    Q_PROPERTY(QString familyMembers READ familyMembers WRITE setFamilyMembers)
    Q_PROPERTY(QColor familyMemberColor READ familyMemberColor WRITE setFamilyMemberColor)
    Q_PROPERTY(int startYear READ startYear WRITE setStartYear)
    Q_PROPERTY(QLocale language READ language WRITE setLanguage)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor headerColor READ headerColor WRITE setHeaderColor)
    Q_PROPERTY(QColor weekdayColor READ weekdayColor WRITE setWeekdayColor)
    Q_PROPERTY(QColor saturdayColor READ saturdayColor WRITE setSaturdayColor)
    Q_PROPERTY(QColor sundayColor READ sundayColor WRITE setSundayColor)
    Q_PROPERTY(QColor holidayColor READ holidayColor WRITE setHolidayColor)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor)
    Q_PROPERTY(QColor yearColor READ yearColor WRITE setYearColor)
    Q_PROPERTY(QColor weekNumberColor READ weekNumberColor WRITE setWeekNumberColor)
    Q_PROPERTY(int showWeekNumber READ showWeekNumber WRITE setShowWeekNumber)
    Q_PROPERTY(QString holidayListKey READ holidayListKey WRITE setHolidayListKey)
    Q_PROPERTY(int showHolidays READ showHolidays WRITE setShowHolidays)
    Q_PROPERTY(QString holidaySetKey READ holidaySetKey WRITE setHolidaySetKey)
    Q_PROPERTY(double marginLeft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(double marginRight READ marginRight WRITE setMarginRight)

public:
    explicit Calendar(QObject* parent = nullptr);
    ~Calendar() override;

    virtual int startMonth() const { return mStartMonth; }
    virtual void setStartMonth(int month);
    virtual int countFamilyMember() const { return mCountFamilyMember; }
    virtual void setCountFamilyMember(int count);
    virtual QString familyMembers() const { return mFamilyMembers; }
    virtual void setFamilyMembers(const QString& members);
    virtual QColor familyMemberColor() const { return mFamilyMemberColor; }
    virtual void setFamilyMemberColor(const QColor& color);
    virtual int startYear() const { return mStartYear; }
    virtual void setStartYear(int year);
    virtual QLocale language() const { return mLanguage; }
    virtual void setLanguage(const QLocale& language);
    virtual double backgroundOpacity() const { return mBackgroundOpacity; }
    virtual void setBackgroundOpacity(double opacity);
    virtual QColor backgroundColor() const { return mBackgroundColor; }
    virtual void setBackgroundColor(const QColor& color);
    virtual QColor headerColor() const { return mHeaderColor; }
    virtual void setHeaderColor(const QColor& color);
    virtual QColor weekdayColor() const { return mWeekdayColor; }
    virtual void setWeekdayColor(const QColor& color);
    virtual QColor saturdayColor() const { return mSaturdayColor; }
    virtual void setSaturdayColor(const QColor& color);
    virtual QColor sundayColor() const { return mSundayColor; }
    virtual void setSundayColor(const QColor& color);
    virtual QColor holidayColor() const { return mHolidayColor; }
    virtual void setHolidayColor(const QColor& color);
    virtual QColor gridColor() const { return mGridColor; }
    virtual void setGridColor(const QColor& color);
    virtual QColor yearColor() const { return mYearColor; }
    virtual void setYearColor(const QColor& color);
    virtual QColor weekNumberColor() const { return mWeekNumberColor; }
    virtual void setWeekNumberColor(const QColor& color);
    virtual CalendarStyle* calendarStyle() const;
    virtual int showWeekNumber() const { return mShowWeekNumber; }
    virtual void setShowWeekNumber(int show);
    virtual QString holidayListKey() const { return mHolidayListKey; }
    virtual void setHolidayListKey(const QString& key);
    virtual int showHolidays() const { return mShowHolidays; }
    virtual void setShowHolidays(int show);
    virtual QString holidaySetKey() const { return mHolidaySetKey; }
    virtual void setHolidaySetKey(const QString& key);
    virtual double marginLeft() const { return mMarginLeft; }
    virtual void setMarginLeft(double margin);
    virtual double marginRight() const { return mMarginRight; }
    virtual void setMarginRight(double margin);

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    void initializeDateAndLanguage();
    void setProject(Project* project);
    Project* project() const;
    // A name that is no calendar style keeps the current style, with a warning.
    void setCalendarStyleFromProjectCalendarStyleAttribute(Project* project, bool resetMargins);
    bool isActive() const;
    // The first day of the start month; invalid for a month or year out of range.
    QDate startDate() const;
    // Copies the other calendar's look directly; start month, year and language are reset.
    void assignFromOther(Calendar* other, bool takeStyle);
    // The same through the setters, one undo command per differing value; the grid colour stays.
    void assignFromOtherWithRedo(Calendar* other, bool takeStyle);
    // Invalid months and years are ignored with a warning; the language is always taken.
    void updateStartValues(int year, int month, const QLocale& language);
    bool hasInactiveStartYear() const;

    // Public holidays of the holiday list chosen by holidayListKey.
    void setCurrentHolidayKey(const QString& key);
    bool dayIsHoliday(const QDate& date) const;
    // Ask only for a date for which dayIsHoliday is true.
    HolidayDayDefinition definitionForHoliday(const QDate& date) const;
    QList<HolidayDayDefinition> holidayDays() const { return mHolidayDays; }

    // The user's saved sets named by holidaySetKey, in key order; unknown hashes are skipped.
    QList<CalendarHolidaySet*> activeHolidaySets() const;
    // Switches a saved set on or off and rewrites the key in its canonical form, undoably.
    void updateActiveStateForHolidaySet(CalendarHolidaySet* set, bool active);
    // The personal holiday on that date: the first entry of the first active set; null for none.
    CalendarHoliday* customerHolidayForDate(const QDate& date) const;

    static int defaultStartYear();
    static int firstActiveStartYear();
    static int lastActiveStartYear();
    static bool startYearIsActive(int year);
    // The active window of start years, with year before or after it when it lies outside.
    static QList<int> startYearList(int year);
    static QList<CalendarLanguage> availibleLanguages();
    static QLocale defaultLanguage(const QString& code);

    // Today as the start-year rules see it: the local date, unless a date was set.
    static QDate currentDate();
    // An invalid date goes back to the local date.
    static void setCurrentDate(const QDate& date);

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);

private:
    void setInitialLook();
    void reloadHolidayDays(const QString& key);

    int mStartMonth = 1;
    int mStartYear = 0;
    int mCountFamilyMember = 1;
    QString mFamilyMembers;
    QColor mFamilyMemberColor;
    QLocale mLanguage;
    double mBackgroundOpacity = 1.0;
    QColor mBackgroundColor;
    QColor mHeaderColor;
    QColor mWeekdayColor;
    QColor mSaturdayColor;
    QColor mSundayColor;
    QColor mHolidayColor;
    QColor mGridColor;
    QColor mYearColor;
    QColor mWeekNumberColor;
    int mShowWeekNumber = 0;
    QString mHolidayListKey;
    int mShowHolidays = 0;
    QString mHolidaySetKey;
    double mMarginLeft = 0.0;
    double mMarginRight = 0.0;
    QPointer<CalendarStyle> mCalendarStyle;
    QPointer<Project> mConnectedProject;
    QList<HolidayDayDefinition> mHolidayDays;
};
