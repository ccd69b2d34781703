/*
 * Paints the month as a single line of days, each with its weekday name above its number and, on
 * Mondays, the week number above both. The band is sized in reference units by unscaledRect(), and
 * calendarItemRect() turns it into page units with scale() and sets it on the bottom edge.
 */
#include "model/calendar/CalendarStyleBottomShort.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarPaintContext.h"
#include "model/catalogue/Product.h"

#include <QPainter>

CalendarStyleBottomShort::CalendarStyleBottomShort(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleBottomShort::~CalendarStyleBottomShort() = default;

double CalendarStyleBottomShort::scale() const
{
    return xScale();
}

QRectF CalendarStyleBottomShort::unscaledRect() const
{
    return QRectF(0.0, kMaxCalenderHeight - 39.0, kMaxCalenderWidth, 39.0);
}

QRectF CalendarStyleBottomShort::calendarItemRect() const
{
    const double s = scale();
    // The virtual call lets a subclass change the band by overriding unscaledRect() alone.
    const double band = unscaledRect().height() * s;
    const double pageHeight = product() ? product()->pageSize().height() : 0.0;
    return QRectF(0.0, pageHeight - band, kMaxCalenderWidth * s, band);
}

void CalendarStyleBottomShort::paint(const PaintContext& context) const
{
    if (!canPaintGrid(context))
        return;
    const CalendarPaintContext c(context, this);
    beginGrid(c, true);

    const Calendar* calendar = c.mCalendar;
    const QFont titleFont = gridFont(c, 24, true);
    const QFont yearFont = gridFont(c, 16);
    QFont dayFont = gridFont(c, 16);
    const QFont weekFont = gridFont(c, c.fontSizeForHolidayAndWeekNumber());
    const double dx = c.mDrawRect.x();
    const double dw = c.mDrawRect.width();
    const double dh = c.mDrawRect.height();

    // The name of the 2nd stands for all: three or more characters get the smaller margin, which
    // widens every cell.
    const double m = c.shortDayString(c.mMonth.addDays(1)).size() >= 3 ? 15.0 : 20.0;
    drawTitle(c, QRectF(dx + m, 0.0, dw, dh - 27.0), c.mMonthName, titleFont, yearFont, 2.0);
    if (c.mDaysInMonth <= 0)
        return;

    const double row = dh - 22.0;
    // The divisor is 31 for every month, so a day number keeps its x as long as width and margin
    // are the same, and a short month ends early; a width of 350 with m at 20 gives cells of 10.
    const double cell = (dw - 2.0 * m) / 31.0;
    for (int i = 0; i < c.mDaysInMonth; ++i) {
        const QDate date = c.mMonth.addDays(i);
        const QColor color = c.dayColor(date, false);
        const double x = m + i * cell;
        setSundayBold(dayFont, date);
        const QRectF name = c.drawTextInRect(QRectF(x, row, cell, 10.0), c.shortDayString(date), dayFont, color,
                                             Qt::AlignHCenter | Qt::AlignTop);
        // The number is placed below the height returned for the name, so the name must be drawn
        // first.
        c.drawTextInRect(QRectF(x, row + name.height() + 2.1, cell, 10.0), c.dayNumberString(date), dayFont, color,
                         Qt::AlignHCenter | Qt::AlignTop);
        // This band is the one place that prints the 53rd week.
        if (calendar->showWeekNumber() != 0 && date.dayOfWeek() == Qt::Monday)
            c.drawTextInRect(QRectF(x, row - 11.0, cell, 10.0), QString::number(date.weekNumber()), weekFont,
                             calendar->weekNumberColor(), Qt::AlignHCenter | Qt::AlignBottom);
    }
}
