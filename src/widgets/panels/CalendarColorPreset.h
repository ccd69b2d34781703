#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class Calendar;

// A colour scheme for the whole month grid, in the calendar's colour order: background, header,
// weekday, week number, Saturday, holiday, year, grid, Sunday, family member.
class CalendarColorPreset : public QObject
{
    Q_OBJECT

public:
    enum Preset {
        Light = 1,
        Dark = 2,
        Custom = -1
    };
    Q_ENUM(Preset)

    CalendarColorPreset(Preset preset, const QColor& backgroundColor, const QColor& headerColor,
                        const QColor& weekdayColor, const QColor& weekNumberColor, const QColor& saturdayColor,
                        const QColor& holidayColor, const QColor& yearColor, const QColor& gridColor,
                        const QColor& sundayColor, const QColor& familyMemberColor, QObject* parent = nullptr);

    // The two fixed schemes, Light then Dark.
    static QList<CalendarColorPreset*> createPresets(QObject* parent);

    Preset colorPreset() const { return mPreset; }
    // Whether the calendar's colours are this scheme's; the week-number colour takes no part.
    bool isActive(const Calendar* calendar) const;
    // Sets the ten colours on the calendar, in the scheme's order.
    void applyTo(Calendar* calendar) const;

    QColor backgroundColor() const { return mBackgroundColor; }
    QColor headerColor() const { return mHeaderColor; }
    QColor weekdayColor() const { return mWeekdayColor; }
    QColor weekNumberColor() const { return mWeekNumberColor; }
    QColor saturdayColor() const { return mSaturdayColor; }
    QColor holidayColor() const { return mHolidayColor; }
    QColor yearColor() const { return mYearColor; }
    QColor gridColor() const { return mGridColor; }
    QColor sundayColor() const { return mSundayColor; }
    QColor familyMemberColor() const { return mFamilyMemberColor; }

private:
    QColor mBackgroundColor;
    QColor mHeaderColor;
    QColor mWeekdayColor;
    QColor mWeekNumberColor;
    QColor mSaturdayColor;
    QColor mHolidayColor;
    QColor mYearColor;
    QColor mGridColor;
    QColor mSundayColor;
    QColor mFamilyMemberColor;
    Preset mPreset;
};
