/*
 * Paints a month table with ruled cells: title, a weekday header, then weeks 26 units high with
 * the day number on top and a holiday text below it. The header and the cells share one column
 * width and the same left margin, so changing either means changing both loops. Cells before the
 * 1st and after the last day get their grid lines but no day text.
 */
#include "model/calendar/CalendarStyleMonthlyPlanner.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarPaintContext.h"

#include <QPainter>

#include <cmath>

CalendarStyleMonthlyPlanner::CalendarStyleMonthlyPlanner(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleMonthlyPlanner::~CalendarStyleMonthlyPlanner() = default;

double CalendarStyleMonthlyPlanner::scale() const
{
    return yScale();
}

QRectF CalendarStyleMonthlyPlanner::unscaledRect() const
{
    return QRectF(0.0, kMaxCalenderHeight - 207.0, kMaxCalenderWidth, 207.0);
}

QRectF CalendarStyleMonthlyPlanner::calendarItemRect() const
{
    return pageWideBottomBand();
}

void CalendarStyleMonthlyPlanner::paint(const PaintContext& context) const
{
    if (!canPaintGrid(context))
        return;
    const CalendarPaintContext c(context, this);
    beginGrid(c, true);

    const Calendar* calendar = c.mCalendar;
    QPainter* painter = context.painter;
    const QFont monthFont = gridFont(c, 45, true);
    QFont weekdayFont = gridFont(c, 16);
    const QFont yearFont = gridFont(c, 30);
    QFont dayFont = gridFont(c, 16);
    const QFont holidayFont = gridFont(c, c.fontSizeForHolidayAndWeekNumber());
    const double w = c.mDrawRect.width();
    const QColor grid = calendar->gridColor();

    drawTitle(c, QRectF(20.0, 0.0, w - 40.0, 24.0), c.mMonthName.toUpper(), monthFont, yearFont, 2.0);
    if (c.mDaysInMonth <= 0)
        return;

    // The margins are 20 on both sides; a width of 390 gives columns of 50.
    const double column = (w - 40.0) / 7.0;
    // The empty-month return must stay ahead of this save, since the matching restore is at the
    // very end.
    painter->save();
    const QList<QDate> week = c.standaloneWeekdays();
    for (int k = 0; k < week.size(); ++k) {
        const double x = 20.0 + k * column;
        // Lines separate neighbouring columns only, so the seventh gets none at its right.
        if (k < 6)
            painter->fillRect(QRectF(x + column - 0.5, 29.0, 0.5, 12.0), grid);
        painter->fillRect(QRectF(x, 40.5, column, 0.5), grid);
        setSundayBold(weekdayFont, week.at(k));
        c.drawTextInRect(QRectF(x + 3.0, 29.0, column, 12.0), c.shortDayString(week.at(k)), weekdayFont,
                         c.dayColor(week.at(k), true), Qt::AlignLeft | Qt::AlignVCenter);
    }

    const int offset = c.mMonth.dayOfWeek() - 1;
    // A month of 28 days starting on Monday gives offset 0 and (28 - 7) / 7 = 3, so 4 rows; 31
    // days from a Sunday need 6, which end at 41 + 6 * 26 = 197.
    const int cells = 7 * int(std::ceil((offset + c.mDaysInMonth - 7) / 7.0)) + 7;
    const QDate last = c.mMonth.addDays(c.mDaysInMonth - 1);
    for (int i = 0; i < cells; ++i) {
        const int k = i % 7;
        const int row = i / 7;
        const double x = 20.0 + k * column;
        const double y = 41.0 + 26.0 * row;
        // Below offset the date lies in the previous month; column 0 still uses it for the week
        // number.
        const QDate date = c.mMonth.addDays(i - offset);
        if (k < 6)
            painter->fillRect(QRectF(x + column - 0.5, y, 0.5, 26.0), grid);
        painter->fillRect(QRectF(x, y + 25.5, column, 0.5), grid);
        if (i >= offset && date <= last) {
            const QColor color = c.dayColor(date, false);
            setSundayBold(dayFont, date);
            c.drawTextInRect(QRectF(x + 3.0, y, column - 3.0, 6.0), c.dayNumberString(date), dayFont, color,
                             Qt::AlignLeft | Qt::AlignBottom);
            // Starts below the number and ends where the column's dividing line begins.
            const QRectF text(x + 3.0, y + 9.0, column - 3.5, 18.5);
            const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
            // A customer holiday takes the place of the regular one on that day and is drawn even
            // when showHolidays() is 0.
            if (const CalendarHoliday* holiday = calendar->customerHolidayForDate(date)) {
                if (holiday->holidayType() != CalendarHoliday::NoIcon) {
                    const QPainterPath icon = CalendarPaintContext::placedIconPath(
                        holiday->painterPathForType(), QPointF(x + column - 7.5, y + 2.0), 4.0);
                    // An empty path leaves out the icon, but the description is still drawn.
                    if (!icon.isEmpty())
                        painter->fillPath(icon, QBrush(color));
                }
                c.drawElidedText(text, text.width(), holiday->holidayDescription(), holidayFont,
                                 calendar->weekdayColor(), leftTop);
            } else if (calendar->showHolidays() != 0 && calendar->dayIsHoliday(date)) {
                c.drawElidedText(text, text.width(),
                                 calendar->definitionForHoliday(date).translatedName(calendar->language()),
                                 holidayFont, calendar->weekdayColor(), leftTop);
            }
        }
        if (k == 0 && date <= last && calendar->showWeekNumber() != 0 && date.weekNumber() != 53)
            c.drawTextInRect(QRectF(13.0, y, 6.0, 6.0), QString::number(date.weekNumber()), holidayFont,
                             calendar->weekNumberColor(), Qt::AlignRight | Qt::AlignBottom);
    }
    painter->restore();
}
