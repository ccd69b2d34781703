#pragma once

#include "view/items/PaintContext.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <Qt>

class Calendar;
class CalendarItem;
class CalendarStyle;

// What one paint of a month grid needs, gathered once at its start: the calendar, the month the
// page shows, the drawing rectangle in the style's reference units, the localized month and
// year and the background; and the drawing steps every style shares. Built on the stack.
class CalendarPaintContext
{
public:
    CalendarPaintContext(const PaintContext& context, const CalendarStyle* style);

    // A font whose pixel size is the size at 96 dpi in whole millimetres.
    QFont createFont(const QString& family, double size, bool bold) const;
    double fontSizeForHolidayAndWeekNumber() const;
    // The text as an outline whose ink box sits at the rectangle's top-left, then aligned in it.
    QPainterPath textDrawPath(const QRectF& rect, const QString& text, const QFont& font,
                              Qt::Alignment alignment) const;
    // Fills the text's outline; the ink box drawn.
    QRectF drawTextInRect(const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
                          Qt::Alignment alignment) const;
    QColor dayColor(const QDate& date, bool ignoreHolidays) const;
    // The personal date or public holiday of the day in the rectangle, with its icon.
    void drawHoliday(const QDate& date, const QRectF& rect, const QFont& font, Qt::Alignment alignment) const;
    // Monday to Sunday of the first full week that starts in the month.
    QList<QDate> standaloneWeekdays() const;
    QString shortDayString(const QDate& date) const;
    QString extraShortDayString(const QDate& date) const;
    QString dayNumberString(const QDate& date) const;

    // The icon outline scaled into a side x side box at topLeft, right-aligned and centred on half
    // the side.
    static QPainterPath placedIconPath(const QPainterPath& path, const QPointF& topLeft, double side);
    // The text elided at the right to width, in rect.
    void drawElidedText(const QRectF& rect, double width, const QString& text, const QFont& font,
                        const QColor& color, Qt::Alignment alignment) const;

    PaintContext mContext;
    const CalendarStyle* mStyle = nullptr;
    Calendar* mCalendar = nullptr;
    CalendarItem* mCalendarItem = nullptr;
    QDate mMonth;
    int mDaysInMonth = 0;
    QRectF mDrawRect;
    double mScale = 0.0;
    QString mMonthName;
    QString mYearName;
    bool mHasBackground = false;
    QColor mBackgroundColor;

private:
    QLocale language() const;
};

// Every word starting with a capital, single spaces between them.
QString toCamelCase(const QString& text);
