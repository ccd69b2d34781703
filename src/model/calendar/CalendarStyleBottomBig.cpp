/*
 * Paints a month as a grid with Monday in the first column: title, a row of weekday names, then
 * one row for each week. The class replaces only the base's band height and painting; scale() and
 * calendarItemRect() stay inherited, and the latter calls the virtual unscaledRect(), so the
 * 90-unit band reaches the page placement by itself. One loop draws header and days, telling them
 * apart by cell index.
 */
#include "model/calendar/CalendarStyleBottomBig.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarPaintContext.h"

#include <QPainter>

#include <cmath>

CalendarStyleBottomBig::CalendarStyleBottomBig(QObject* parent)
    : CalendarStyleBottomShort(parent)
{
}

CalendarStyleBottomBig::~CalendarStyleBottomBig() = default;

QRectF CalendarStyleBottomBig::unscaledRect() const
{
    return QRectF(0.0, kMaxCalenderHeight - 90.0, kMaxCalenderWidth, 90.0);
}

void CalendarStyleBottomBig::paint(const PaintContext& context) const
{
    if (!canPaintGrid(context))
        return;
    const CalendarPaintContext c(context, this);
    beginGrid(c, true);

    const Calendar* calendar = c.mCalendar;
    const QFont titleFont = gridFont(c, 24, true);
    QFont dayFont = gridFont(c, 16);
    const QFont yearFont = gridFont(c, 16);
    const QFont holidayFont = gridFont(c, c.fontSizeForHolidayAndWeekNumber());
    const double dx = c.mDrawRect.x();
    const double dw = c.mDrawRect.width();
    const double dh = c.mDrawRect.height();

    drawTitle(c, QRectF(dx + 20.0, 0.0, dw - 40.0, 23.0), c.mMonthName, titleFont, yearFont, 2.0);
    if (c.mDaysInMonth <= 0)
        return;

    // Seven header cells, then the empty cells before the 1st.
    const int lead = 6 + c.mMonth.dayOfWeek();
    // A month of 31 days starting on Wednesday has lead 9, so (9 - 7 + 31) / 7 rounds up to 5 rows
    // and 42 cells; cell 9, the 1st, is row 1, column 2.
    const int rows = int(std::ceil((lead - 7 + c.mDaysInMonth) / 7.0));
    const int cells = 7 * rows + 7;
    const double top = dh - 63.0;
    // The 67 is two side margins of 20 plus six gaps of 4.5 between the columns.
    const double width = (dw - 67.0) / 7.0;
    const QDate last = c.mMonth.addDays(c.mDaysInMonth - 1);
    for (int i = 0; i < cells; ++i) {
        const int row = i / 7;
        const int column = i % 7;
        const QRectF box(20.0 + column * (width + 4.5), top + row * 7.2, width, 5.2);
        const QDate date = c.mMonth.addDays(i - lead);
        const QColor color = c.dayColor(date, false);
        setSundayBold(dayFont, date);
        // This Monday may still belong to the previous month; its number holds for the whole row.
        if (column == 0 && row > 0 && calendar->showWeekNumber() != 0 && date.weekNumber() != 53)
            c.drawTextInRect(QRectF(box.x() - 14.5, box.y(), 10.0, 5.2), QString::number(date.weekNumber()),
                             holidayFont, calendar->weekNumberColor(), Qt::AlignRight | Qt::AlignBottom);
        if (row == 0) {
            c.drawTextInRect(box, c.shortDayString(date), dayFont, c.dayColor(date, true),
                             Qt::AlignLeft | Qt::AlignBottom);
        } else if (i >= lead && date <= last) {
            c.drawTextInRect(box, c.dayNumberString(date), dayFont, color, Qt::AlignLeft | Qt::AlignBottom);
            context.painter->fillRect(QRectF(box.x(), box.y() + 6.7, width, 0.5), calendar->gridColor());
            c.drawHoliday(date, QRectF(box.x() + 7.0, box.y(), width - 7.0, 5.2), holidayFont,
                          Qt::AlignLeft | Qt::AlignBottom);
        }
    }
}
