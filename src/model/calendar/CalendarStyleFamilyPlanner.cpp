/*
 * Paints a table whose first row holds the family members' names and whose next 31 rows are the
 * days, with a day column at the left and one column per member beside it. One loop handles all
 * rows, k being both row index and day of the month, with row 0 as the header. The row height
 * doesn't depend on the month, so a shorter month just ends higher up.
 */
#include "model/calendar/CalendarStyleFamilyPlanner.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

CalendarStyleFamilyPlanner::CalendarStyleFamilyPlanner(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleFamilyPlanner::~CalendarStyleFamilyPlanner() = default;

double CalendarStyleFamilyPlanner::scale() const
{
    return yScale();
}

QRectF CalendarStyleFamilyPlanner::unscaledRect() const
{
    return QRectF(0.0, kMaxCalenderHeight - 307.0, kMaxCalenderWidth, 307.0);
}

QRectF CalendarStyleFamilyPlanner::calendarItemRect() const
{
    return pageWideBottomBand();
}

void CalendarStyleFamilyPlanner::paint(const PaintContext& context) const
{
    if (!canPaintGrid(context))
        return;
    const CalendarPaintContext c(context, this);
    beginGrid(c, true);

    const Calendar* calendar = c.mCalendar;
    QPainter* painter = context.painter;
    const QFont monthFont = gridFont(c, 45, true);
    QFont dayFont = gridFont(c, 12);
    const QFont nameFont = gridFont(c, 12);
    const QFont yearFont = gridFont(c, 30);
    const QFont holidayFont = gridFont(c, c.fontSizeForHolidayAndWeekNumber());
    const double w = c.mDrawRect.width();
    const double h = c.mDrawRect.height();
    const Qt::Alignment leftBottom = Qt::AlignLeft | Qt::AlignBottom;

    drawTitle(c, QRectF(20.0, 0.0, w - 40.0, 25.0), c.mMonthName.toUpper(), monthFont, yearFont, 1.0);

    const int members = calendar->countFamilyMember();
    // Empty parts are kept so that names stay with their columns: "A;;B" leaves the second heading
    // blank and puts B in the third.
    const QStringList names = calendar->familyMembers().split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // With no members the width is set to 0 to avoid the division, and the member loop below draws
    // nothing.
    const double column = members > 0 ? (w - 60.0) / members : 0.0;
    // The 32 rows start at 30 and end 20 above the bottom: at a height of 306 each is 8 units.
    const double rowHeight = (h - 50.0) / 32.0;
    const QColor grid = calendar->gridColor();
    for (int k = 0; k < 32; ++k) {
        const double y = 30.0 + k * rowHeight;
        const bool dayRow = k >= 1;
        const QDate date = c.mMonth.addDays(k - 1);
        // Days past the month's end, or of no month at all, leave their rows empty.
        if (dayRow && (k > c.mDaysInMonth || !date.isValid()))
            continue;
        if (dayRow) {
            const QColor color = c.dayColor(date, false);
            setSundayBold(dayFont, date);
            // Name and number share one box, aligned to opposite sides.
            const QRectF box(22.0, y - 2.0, 16.0, rowHeight - 2.0);
            c.drawTextInRect(box, c.dayNumberString(date), dayFont, color, Qt::AlignRight | Qt::AlignBottom);
            c.drawTextInRect(box, c.shortDayString(date), dayFont, color, leftBottom);
            if (calendar->showWeekNumber() != 0 && date.dayOfWeek() == Qt::Monday && date.weekNumber() != 53)
                c.drawTextInRect(QRectF(10.0, y - 2.0, 8.0, rowHeight - 2.0), QString::number(date.weekNumber()),
                                 holidayFont, calendar->weekNumberColor(), Qt::AlignRight | Qt::AlignBottom);
        }
        painter->fillRect(QRectF(20.0, y + rowHeight - 0.5, 20.0, 0.5), grid);
        painter->fillRect(QRectF(39.5, y, 0.5, rowHeight), grid);
        for (int j = 0; j < members; ++j) {
            const double x = 40.0 + j * column;
            painter->fillRect(QRectF(x, y + rowHeight - 0.5, column, 0.5), grid);
            if (j < members - 1)
                painter->fillRect(QRectF(x + column - 0.5, y, 0.5, rowHeight), grid);
            const QRectF cell(x + 2.0, y - 2.0, column - 4.0, rowHeight - 2.0);
            // The holiday text goes only into the first member's column, so without members no
            // holiday is drawn. A heading with no matching name stays blank, and names beyond the
            // member count are ignored.
            if (dayRow && j == 0)
                c.drawHoliday(date, cell, holidayFont, leftBottom);
            else if (!dayRow && j < names.size())
                c.drawElidedText(cell, column - 4.0, names.at(j), nameFont, calendar->familyMemberColor(), leftBottom);
        }
    }
}
