#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>

class CalendarStyle;
class Project;

// One offered language of month and day names.
struct CalendarLanguage {
    QLocale locale;
    QString name;
    QString code;
};

// The calendar settings of a project: start month and year, language, the colours and margins of
// the month grid, and the month-grid style, which follows the project's "calendarStyle" attribute.
class Calendar : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(int startMonth READ startMonth WRITE setStartMonth)
    Q_PROPERTY(int startYear READ startYear WRITE setStartYear)
    Q_PROPERTY(QLocale language READ language WRITE setLanguage)

public:
    explicit Calendar(QObject* parent = nullptr);
    ~Calendar() override;

    virtual int startMonth() const { return mStartMonth; }
    virtual void setStartMonth(int month);
    virtual int startYear() const { return mStartYear; }
    virtual void setStartYear(int year);
    virtual QLocale language() const { return mLanguage; }
    virtual void setLanguage(const QLocale& language);
    virtual int countFamilyMember() const { return mCountFamilyMember; }
    virtual QString familyMembers() const { return mFamilyMembers; }
    virtual QColor familyMemberColor() const { return mFamilyMemberColor; }
    virtual double backgroundOpacity() const { return mBackgroundOpacity; }
    virtual QColor backgroundColor() const { return mBackgroundColor; }
    virtual QColor headerColor() const { return mHeaderColor; }
    virtual QColor weekdayColor() const { return mWeekdayColor; }
    virtual QColor saturdayColor() const { return mSaturdayColor; }
    virtual QColor sundayColor() const { return mSundayColor; }
    virtual QColor holidayColor() const { return mHolidayColor; }
    virtual QColor gridColor() const { return mGridColor; }
    virtual QColor yearColor() const { return mYearColor; }
    virtual QColor weekNumberColor() const { return mWeekNumberColor; }
    virtual CalendarStyle* calendarStyle() const;
    virtual int showWeekNumber() const { return mShowWeekNumber; }
    virtual QString holidayListKey() const { return mHolidayListKey; }
    virtual int showHolidays() const { return mShowHolidays; }
    virtual QString holidaySetKey() const { return mHolidaySetKey; }
    virtual double marginLeft() const { return mMarginLeft; }
    virtual double marginRight() const { return mMarginRight; }

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    void initializeDateAndLanguage();
    void setProject(Project* project);
    Project* project() const;
    void setCalendarStyleFromProjectCalendarStyleAttribute(Project* project, bool resetMargins);
    // Copies the other calendar's look directly; start month, year and language are reset.
    void assignFromOther(Calendar* other, bool takeStyle);
    // Invalid months and years are ignored with a warning; the language is always taken.
    void updateStartValues(int year, int month, const QLocale& language);

    static int defaultStartYear();
    static QList<CalendarLanguage> availibleLanguages();
    static QLocale defaultLanguage(const QString& code);

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);

private:
    void setInitialLook();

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
};
