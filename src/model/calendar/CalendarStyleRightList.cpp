/*
 * Paints the month as a vertical list in a strip 120 units wide, one line for each day with name,
 * number and holiday. The strip is placed by calendarItemRect(), while drawBox() gives the inner
 * area that paint() fills; both are virtual, and the left-hand list relies on that to reuse
 * paint(). The item's width follows scale(), which one product fixes, and its height follows
 * yScale(), so the two factors may differ.
 */
#include "model/calendar/CalendarStyleRightList.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPaintContext.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"

#include <QPainter>

namespace {

// Products whose list strips are laid out apart from the page's proportions.
const char kNarrowStripProduct[] = "Calendar_42x21_Landscape";
const char kHighBoxProduct[] = "Calendar_A2_Landscape";

} // namespace

CalendarStyleRightList::CalendarStyleRightList(QObject* parent)
    : CalendarStyle(parent)
{
}

CalendarStyleRightList::~CalendarStyleRightList() = default;

double CalendarStyleRightList::scale() const
{
    // This product gets a fixed factor in place of the page's own, and the item width, box and box
    // top all follow it.
    const Product* page = product();
    if (page && page->productId() == QLatin1String(kNarrowStripProduct))
        return 303.0 / kMaxCalenderWidth;
    return xScale();
}

QRectF CalendarStyleRightList::unscaledRect() const
{
    return QRectF(kMaxCalenderWidth - 120.0, 0.0, 120.0, kMaxCalenderHeight);
}

QRectF CalendarStyleRightList::calendarItemRect() const
{
    const QRectF strip = unscaledRect();
    // The right edge uses xScale() and the width scale(), so a strip with the fixed factor keeps
    // the same right edge.
    const double right = (strip.x() + strip.width()) * xScale();
    const double width = strip.width() * scale();
    return QRectF(right - width, 0.0, width, strip.height() * yScale());
}

void CalendarStyleRightList::designAndCalendarSlice(CalendarItem* item, QRectF* designRect,
                                                    QRectF* calendarRect) const
{
    const Sheet* sheet = item ? item->sheet() : nullptr;
    QRectF design;
    QRectF calendar;
    if (sheet) {
        const QRectF sheetRect = sheet->boundingRect();
        const double x = item->pos().x();
        // setWidth() keeps the left edge and setLeft() the right one: a sheet from 0 to 300 with
        // the item at 220 gives a design of 0 to 220 and a calendar of 220 to 300.
        design = sheetRect;
        design.setWidth(x - sheetRect.x());
        calendar = sheetRect;
        calendar.setLeft(x);
    }
    storeSlices(design, calendar, designRect, calendarRect);
}

double CalendarStyleRightList::drawBoxTop() const
{
    const Product* page = product();
    if (page && page->productId() == QLatin1String(kHighBoxProduct))
        return 30.0;
    // A default QSizeF is -1 by -1, so a missing product counts as portrait, as does a square
    // page: 60 at scale 1.
    const QSizeF size = page ? page->pageSize() : QSizeF();
    return (size.height() >= size.width() ? 60.0 : 40.0) * scale();
}

QRectF CalendarStyleRightList::drawBox() const
{
    const double s = scale();
    // Written as a negation so that NaN is refused along with zero and negative scales before the
    // division.
    if (!(s > 0.0))
        return QRectF();
    const double m = 3.0 / s;
    const double top = drawBoxTop();
    const QRectF strip = unscaledRect();
    // At scale 1, m is 3 and the box runs from 15 to 102 of the strip's 120 units.
    return QRectF(15.0 * s, top, strip.width() - 30.0 * s - m, strip.height() - top - 2.0 * m);
}

void CalendarStyleRightList::paint(const PaintContext& context) const
{
    if (!canPaintGrid(context))
        return;
    const CalendarPaintContext c(context, this);
    // The list keeps the painter's render hints.
    beginGrid(c, false);

    const Calendar* calendar = c.mCalendar;
    const QFont titleFont = gridFont(c, 24, true);
    QFont dayFont = gridFont(c, 16);
    const QFont yearFont = gridFont(c, 16);
    const QFont holidayFont = gridFont(c, c.fontSizeForHolidayAndWeekNumber());
    const QRectF box = drawBox();
    const Qt::Alignment leftBottom = Qt::AlignLeft | Qt::AlignBottom;

    drawTitle(c, QRectF(box.x(), box.y(), box.width(), 10.0), c.mMonthName, titleFont, yearFont, 2.0);
    for (int i = 0; i < c.mDaysInMonth; ++i) {
        const QDate date = c.mMonth.addDays(i);
        const QColor color = c.dayColor(date, false);
        const QString name = c.shortDayString(date);
        const double y = box.y() + 15.0 + 7.5 * i;
        // A two-letter name puts the number at 8.5 to 16 and the holiday from 18; a longer one
        // shifts both right by 3.75.
        const double nameWidth = name.size() >= 3 ? 11.25 : 7.5;
        setSundayBold(dayFont, date);
        context.painter->fillRect(QRectF(box.x(), y + 7.0, box.width(), 0.5), calendar->gridColor());
        c.drawTextInRect(QRectF(box.x() + nameWidth + 1.0, y, 7.5, 5.5), c.dayNumberString(date), dayFont, color,
                         Qt::AlignRight | Qt::AlignBottom);
        c.drawTextInRect(QRectF(box.x(), y, nameWidth, 5.5), name, dayFont, color, leftBottom);
        c.drawHoliday(date, QRectF(box.x() + nameWidth + 10.5, y, box.width() - nameWidth - 10.5, 5.5), holidayFont,
                      leftBottom);
        if (calendar->showWeekNumber() != 0 && date.weekNumber() != 53 && date.dayOfWeek() == Qt::Monday)
            c.drawTextInRect(QRectF(box.x() - 10.0, y, 8.0, 5.5), QString::number(date.weekNumber()), holidayFont,
                             calendar->weekNumberColor(), Qt::AlignRight | Qt::AlignBottom);
    }
}
