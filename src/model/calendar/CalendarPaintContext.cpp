/*
 * Prepares the values for painting one month grid and offers the shared steps for fonts, texts,
 * day colours and holidays. The constructor reads calendar, page and scale once, so a context is
 * valid for a single paint and does not follow later changes. Lengths are in the style's reference
 * units, which the painter must already be scaled to when the drawing methods run. Texts are
 * filled as outlines, so their placement follows the inked shape and not the line height of the
 * font.
 */
#include "model/calendar/CalendarPaintContext.h"

#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

QString toCamelCase(const QString& text)
{
    // Skipping empty parts guarantees that each part has a first character to change; the other
    // letters stay as they are.
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& part : parts)
        part[0] = part.at(0).toUpper();
    return parts.join(QLatin1Char(' '));
}

CalendarPaintContext::CalendarPaintContext(const PaintContext& context, const CalendarStyle* style)
    : mContext(context)
    , mStyle(style)
    , mCalendar(style ? style->calendar() : nullptr)
    , mCalendarItem(qobject_cast<CalendarItem*>(context.item))
{
    mScale = style ? style->scale() : 0.0;
    if (context.itemGraphics && mScale > 0.0 && std::isfinite(mScale)) {
        const QRectF bounds = context.itemGraphics->boundingRect();
        // Dividing by the scale turns the item's size into reference units: 213 wide at scale 0.5
        // gives 426. Without graphics or a usable scale the rectangle stays empty.
        mDrawRect = QRectF(0.0, 0.0, bounds.width() / mScale, bounds.height() / mScale);
    }
    if (mCalendar) {
        const double left = mCalendar->marginLeft();
        if (left > 0.0) {
            const double shift = left * mDrawRect.width();
            // setX moves only the left edge, so the width shrinks by the same amount: 400 wide
            // with a margin of 0.1 becomes x 40, width 360.
            mDrawRect.setX(shift);
        }
        const double right = mCalendar->marginRight();
        if (right > 0.0)
            mDrawRect.setWidth(mDrawRect.width() - right * mDrawRect.width());
    }

    const CalendarPageSheet* page = mCalendarItem ? mCalendarItem->calendarSheet() : nullptr;
    mMonth = page ? page->calendarSheetDate() : QDate();
    mDaysInMonth = mMonth.isValid() ? mMonth.daysInMonth() : 0;
    if (mCalendar && mMonth.isValid()) {
        // Many languages write month names in lower case, so the name is capitalised for use as a
        // title.
        mMonthName = toCamelCase(language().toString(mMonth, QStringLiteral("MMMM")));
        mYearName = language().toString(mMonth, QStringLiteral("yyyy"));
    }

    if (mCalendar) {
        mBackgroundColor = mCalendar->backgroundColor();
        // The colour is compared before its alpha is replaced; otherwise the opacity would turn
        // transparent into a visible black.
        if (mBackgroundColor != QColor(Qt::transparent) && mCalendar->backgroundOpacity() > 0.0) {
            mHasBackground = true;
            mBackgroundColor.setAlphaF(float(mCalendar->backgroundOpacity()));
        }
    }
}

QLocale CalendarPaintContext::language() const
{
    return mCalendar ? mCalendar->language() : QLocale();
}

QFont CalendarPaintContext::createFont(const QString& family, double size, bool bold) const
{
    QFont font(family);
    // Rounding up keeps a small positive size from becoming 0 pixels: size 8 gives 2.12 and so 3.
    font.setPixelSize(int(std::ceil(size * 25.4 / 96.0)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

double CalendarPaintContext::fontSizeForHolidayAndWeekNumber() const
{
    // Keeps the text at 6 or more after scaling: at scale 0.5 the result is 12, which is drawn as
    // 6, while from scale 0.75 upwards it is 8. The test for a positive scale prevents a division
    // by zero.
    if (8.0 * mScale < 6.0 && mScale > 0.0)
        return 6.0 / mScale;
    return 8.0;
}

QPainterPath CalendarPaintContext::textDrawPath(const QRectF& rect, const QString& text, const QFont& font,
                                                Qt::Alignment alignment) const
{
    QPainterPath path;
    // The text is laid out with its baseline at y 0, so most of its ink lies above that line.
    path.addText(QPointF(0.0, 0.0), font, text);
    path.translate(rect.x(), rect.y());
    const QRectF ink = path.boundingRect();
    // Removes the blank space before the first letter and lowers the baseline to one ink height
    // below the rectangle's top. The shifts below need only the size of the ink, which moving does
    // not change.
    path.translate(-(ink.x() - rect.x()), ink.height());
    if (alignment & Qt::AlignHCenter)
        path.translate((rect.width() - ink.width()) * 0.5, 0.0);
    if (alignment & Qt::AlignRight)
        path.translate(rect.width() - ink.width(), 0.0);
    if (alignment & Qt::AlignVCenter)
        path.translate(0.0, (rect.height() - ink.height()) * 0.5);
    // Together with the shift above, this puts the baseline exactly on the rectangle's bottom
    // edge, whatever the ink height; descenders hang below it. Texts in different font sizes
    // therefore line up when they share a bottom edge.
    if (alignment & Qt::AlignBottom)
        path.translate(0.0, rect.height() - ink.height());
    return path;
}

QRectF CalendarPaintContext::drawTextInRect(const QRectF& rect, const QString& text, const QFont& font,
                                            const QColor& color, Qt::Alignment alignment) const
{
    const QPainterPath path = textDrawPath(rect, text, font, alignment);
    if (QPainter* painter = mContext.painter)
        painter->fillPath(path, QBrush(color));
    return path.boundingRect();
}

QColor CalendarPaintContext::dayColor(const QDate& date, bool ignoreHolidays) const
{
    if (!mCalendar)
        return QColor();
    if (!ignoreHolidays) {
        // A personal holiday colours the day even when public holidays are switched off.
        if (mCalendar->customerHolidayForDate(date))
            return mCalendar->holidayColor();
        if (mCalendar->showHolidays() != 0 && mCalendar->dayIsHoliday(date))
            return mCalendar->holidayColor();
    }
    switch (date.dayOfWeek()) {
    case Qt::Saturday:
        return mCalendar->saturdayColor();
    case Qt::Sunday:
        return mCalendar->sundayColor();
    default:
        return mCalendar->weekdayColor();
    }
}

QPainterPath CalendarPaintContext::placedIconPath(const QPainterPath& path, const QPointF& topLeft, double side)
{
    const QRectF bounds = path.boundingRect();
    // The negated comparisons also reject a width or height that is not a number, and they keep
    // the divisions below from dividing by zero.
    if (path.isEmpty() || !(bounds.width() > 0.0) || !(bounds.height() > 0.0))
        return QPainterPath();
    // The smaller factor keeps the proportions and fits both sides: a 20 x 10 outline in a box of
    // side 6 gets 0.3 and becomes 6 x 3, then moves down by 1.5.
    const double factor = std::min(side / bounds.width(), side / bounds.height());
    // Scaling works from the origin, so the outline must start there to end up inside the box.
    QPainterPath placed = QTransform::fromScale(factor, factor).map(path);
    placed.translate(topLeft);
    const QRectF scaled = placed.boundingRect();
    placed.translate(side - scaled.width(), side / 2.0 - scaled.height() / 2.0);
    return placed;
}

void CalendarPaintContext::drawElidedText(const QRectF& rect, double width, const QString& text,
                                          const QFont& font, const QColor& color, Qt::Alignment alignment) const
{
    const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
    drawTextInRect(rect, elided, font, color, alignment);
}

void CalendarPaintContext::drawHoliday(const QDate& date, const QRectF& rect, const QFont& font,
                                       Qt::Alignment alignment) const
{
    if (!mCalendar)
        return;
    const CalendarHoliday* holiday = mCalendar->customerHolidayForDate(date);
    if (!holiday && mCalendar->showHolidays() == 0)
        return;
    const double h = rect.height();
    // For a height of 10 the icon reserves a width of 10 and is drawn in a box of side 6, in the
    // lower part unless the alignment is to the top. The text starts 11 to the right; without an
    // icon it starts at the left edge.
    const double iconWidth = holiday && holiday->holidayType() != CalendarHoliday::NoIcon ? h : 0.0;
    const double iconHeight = 0.6 * h;
    const double iconTop = (alignment & Qt::AlignTop) ? rect.y() : rect.y() + 0.4 * h;
    const double indent = iconWidth == 0.0 ? 0.0 : iconWidth + 1.0;
    const QRectF textBox(rect.x() + indent, rect.y(), rect.width() - indent, h);
    const QColor color = dayColor(date, false);

    // A personal holiday hides the name of a public one on the same day.
    if (holiday) {
        if (holiday->holidayType() != CalendarHoliday::NoIcon) {
            const QPainterPath icon =
                placedIconPath(holiday->painterPathForType(), QPointF(rect.x(), iconTop), iconHeight);
            if (!icon.isEmpty() && mContext.painter) {
                mContext.painter->save();
                mContext.painter->fillPath(icon, QBrush(color));
                mContext.painter->restore();
            }
        }
        drawElidedText(textBox, textBox.width() + 1.0, holiday->holidayDescription(), font, color, alignment);
    } else if (mCalendar->dayIsHoliday(date)) {
        const QString name = mCalendar->definitionForHoliday(date).translatedName(language());
        drawElidedText(textBox, textBox.width(), name, font, color, alignment);
    }
}

QList<QDate> CalendarPaintContext::standaloneWeekdays() const
{
    QList<QDate> week;
    for (int offset = 0; offset < mDaysInMonth; ++offset) {
        const QDate date = mMonth.addDays(offset);
        // Skips the days before the first Monday: in a month that starts on a Wednesday the list
        // runs from the 6th to the 12th. Counting starts at mMonth, which must be the first day of
        // the month for this to hold. Without a valid month the list is empty.
        if (week.isEmpty() && date.dayOfWeek() != Qt::Monday)
            continue;
        week << date;
        if (date.dayOfWeek() == Qt::Sunday)
            break;
    }
    return week;
}

QString CalendarPaintContext::shortDayString(const QDate& date) const
{
    QString name = language().toString(date, QStringLiteral("ddd"));
    // Drops the last character of the short name, so "Mon" becomes "MO" and a name of one
    // character becomes empty.
    name.chop(1);
    return name.toUpper();
}

QString CalendarPaintContext::extraShortDayString(const QDate& date) const
{
    const QString name = language().toString(date, QStringLiteral("ddd"));
    return name.size() >= 2 ? name.left(1) : name;
}

QString CalendarPaintContext::dayNumberString(const QDate& date) const
{
    return language().toString(date, QStringLiteral("d"));
}
