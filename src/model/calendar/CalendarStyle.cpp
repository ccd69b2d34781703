/*
 * Supplies what the concrete grid styles share: access to calendar and product, the page slices
 * and the common painting steps. Subclasses provide the scale and the rectangles, and the methods
 * here build on them. A paint must pass canPaintGrid before it calls beginGrid and drawTitle,
 * because these use painter and calendar without checking them.
 */
#include "model/calendar/CalendarStyle.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarPaintContext.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

const QSizeF CalendarStyle::kMaxCalenderSize = QSizeF(CalendarStyle::kMaxCalenderWidth,
                                                      CalendarStyle::kMaxCalenderHeight);

CalendarStyle::CalendarStyle(QObject* parent)
    : ItemStyle(parent)
{
}

CalendarStyle::~CalendarStyle() = default;

Calendar* CalendarStyle::calendar() const
{
    // The parent observer is the only link to the calendar; a parent of another type gives null as
    // well.
    return qobject_cast<Calendar*>(parentObserver());
}

Product* CalendarStyle::product() const
{
    const Calendar* owner = calendar();
    const Project* project = owner ? owner->project() : nullptr;
    return project ? project->product() : nullptr;
}

double CalendarStyle::xScale() const
{
    const Product* page = product();
    // A page 852 wide gives 2 model units per reference unit.
    return page ? page->pageSize().width() / kMaxCalenderWidth : 0.0;
}

double CalendarStyle::yScale() const
{
    const Product* page = product();
    return page ? page->pageSize().height() / kMaxCalenderHeight : 0.0;
}

void CalendarStyle::designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const
{
    const Sheet* sheet = item ? item->sheet() : nullptr;
    QRectF design;
    QRectF calendar;
    if (sheet) {
        const QRectF sheetRect = sheet->boundingRect();
        const QPointF position = item->pos();
        design = sheetRect;
        // Ends the upper part where the item begins: on a 400 x 400 sheet at the origin with the
        // item at (0, 300), the design is 300 high and the calendar the 100 below. The item's own
        // size plays no part.
        design.setHeight(position.y() - sheetRect.y());
        calendar = QRectF(position, sheetRect.bottomRight());
    }
    storeSlices(design, calendar, designRect, calendarRect);
}

void CalendarStyle::storeSlices(const QRectF& design, const QRectF& calendar, QRectF* designRect,
                                QRectF* calendarRect)
{
    if (designRect)
        *designRect = design;
    if (calendarRect)
        *calendarRect = calendar;
}

QRectF CalendarStyle::pageWideBottomBand() const
{
    const QSizeF page = product() ? product()->pageSize() : QSizeF(0.0, 0.0);
    // A reference height of 100 at scale 2 makes a band of 200, so on a page 800 high it starts at
    // y 600.
    const double band = unscaledRect().height() * scale();
    return QRectF(0.0, page.height() - band, page.width(), band);
}

void CalendarStyle::paintBackground(const CalendarPaintContext& context) const
{
    if (context.mHasBackground && context.mContext.painter)
        context.mContext.painter->fillRect(context.mDrawRect, context.mBackgroundColor);
}

bool CalendarStyle::canPaintGrid(const PaintContext& context) const
{
    if (!context.painter || !context.itemGraphics)
        return false;
    const Calendar* owner = calendar();
    const auto* item = qobject_cast<const CalendarItem*>(context.item);
    // The context reads its month from the page, so an item that is not on a month page cannot be
    // painted.
    if (!owner || !owner->project() || !product() || !item || !item->calendarSheet())
        return false;
    const QSizeF page = product()->pageSize();
    const double factor = scale();
    // The scale must be positive and finite because the context divides the item's size by it.
    return page.width() > 0.0 && page.height() > 0.0 && factor > 0.0 && std::isfinite(factor);
}

void CalendarStyle::beginGrid(const CalendarPaintContext& context, bool antialias) const
{
    QPainter* painter = context.mContext.painter;
    // Must come before the background, whose rectangle is in reference units. It multiplies the
    // painter's present transform, so a second call on the same painter would scale twice.
    painter->scale(context.mScale, context.mScale);
    paintBackground(context);
    if (antialias) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
}

void CalendarStyle::drawTitle(const CalendarPaintContext& context, QRectF box, const QString& month,
                              const QFont& monthFont, const QFont& yearFont, double gap) const
{
    const Calendar* owner = context.mCalendar;
    // Bottom alignment puts the baseline on the lower edge of the box, so month and year stand on
    // one line even in different font sizes.
    context.drawTextInRect(box, month, monthFont, owner->headerColor(), Qt::AlignLeft | Qt::AlignBottom);
    // The box is a copy, so the caller's rectangle stays put. With a month 40 wide and a gap of 5
    // the year starts 45 further right.
    box.translate(QFontMetricsF(monthFont).boundingRect(month).width() + gap, 0.0);
    context.drawTextInRect(box, context.mYearName, yearFont, owner->yearColor(), Qt::AlignLeft | Qt::AlignBottom);
}

QFont CalendarStyle::gridFont(const CalendarPaintContext& context, double size, bool bold)
{
    return context.createFont(QStringLiteral("Montserrat"), size, bold);
}

void CalendarStyle::setSundayBold(QFont& font, const QDate& date)
{
    // Sets the normal weight too, so one font can be reused from day to day without staying bold
    // after a Sunday.
    font.setWeight(date.dayOfWeek() == Qt::Sunday ? QFont::Bold : QFont::Normal);
}
