/*
 * Paints the upper-case month name on the left and a compact grid, Monday first, in a fixed block
 * at the right. Positions count from the draw rect's width, so a wider rect gives the name more
 * room while the day cells stay 16 by 12. canPaintGrid() is checked before the paint context is
 * built, and beginGrid() runs before anything is drawn.
 */
#include "model/calendar/CalendarStyleDesk.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarPaintContext.h"
#include "model/catalogue/Product.h"

#include <QPainter>

#include <cmath>

CalendarStyleDesk::CalendarStyleDesk(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleDesk::~CalendarStyleDesk() = default;

double CalendarStyleDesk::scale() const
{
    return yScale();
}

QRectF CalendarStyleDesk::unscaledRect() const
{
    // The width comes from the page itself, not from the reference width; without a product it is
    // 0.
    const double pageWidth = product() ? product()->pageSize().width() : 0.0;
    return QRectF(0.0, kMaxCalenderHeight - 108.0, pageWidth, 108.0);
}

QRectF CalendarStyleDesk::calendarItemRect() const
{
    return pageWideBottomBand();
}

void CalendarStyleDesk::paint(const PaintContext& context) const
{
    if (!canPaintGrid(context))
        return;
    const CalendarPaintContext c(context, this);
    beginGrid(c, true);

    const Calendar* calendar = c.mCalendar;
    QPainter* painter = context.painter;
    const QFont monthFont = gridFont(c, 60);
    const QFont weekdayFont = gridFont(c, 20);
    const QFont dayFont = gridFont(c, 20);
    const QFont weekFont = gridFont(c, 14);
    const double w = c.mDrawRect.width();

    c.drawTextInRect(QRectF(8.0, 10.0, w - 138.0, 22.0), c.mMonthName.toUpper(), monthFont, calendar->headerColor(),
                     Qt::AlignHCenter | Qt::AlignTop);
    if (c.mDaysInMonth <= 0)
        return;

    // Seven columns of 16 take 112 of the 130 units, leaving 18 free at the right.
    const double x0 = w - 130.0;
    // The return above comes before this save; a return added further down would have to restore
    // first.
    painter->save();
    const QList<QDate> week = c.standaloneWeekdays();
    for (int k = 0; k < week.size(); ++k)
        c.drawTextInRect(QRectF(x0 + 16.0 * k, 10.0, 16.0, 13.0), c.extraShortDayString(week.at(k)).toUpper(),
                         weekdayFont, c.dayColor(week.at(k), true), Qt::AlignHCenter | Qt::AlignTop);

    const int offset = c.mMonth.dayOfWeek() - 1;
    // A 31-day month starting on Sunday has offset 6, so (6 + 31 - 7) / 7 rounds up to 5 more rows
    // after the first: 42 cells.
    const int cells = 7 * int(std::ceil((offset + c.mDaysInMonth - 7) / 7.0)) + 7;
    const QDate last = c.mMonth.addDays(c.mDaysInMonth - 1);
    for (int i = 0; i < cells; ++i) {
        const int column = i % 7;
        const int row = i / 7;
        const QRectF box(x0 + 16.0 * column, 23.0 + 12.0 * row, 16.0, 12.0);
        const QDate date = c.mMonth.addDays(i - offset);
        if (i >= offset && date <= last)
            c.drawTextInRect(box, c.dayNumberString(date), dayFont, c.dayColor(date, false), Qt::AlignCenter);
        if (column == 0 && calendar->showWeekNumber() != 0 && date <= last && date.weekNumber() != 53)
            c.drawTextInRect(QRectF(x0 - 11.0, box.y(), 10.0, 12.0), QString::number(date.weekNumber()), weekFont,
                             calendar->weekNumberColor(), Qt::AlignRight | Qt::AlignVCenter);
    }
    painter->restore();
}
