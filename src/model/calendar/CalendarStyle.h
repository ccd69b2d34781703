#pragma once

#include "model/styles/ItemStyle.h"

#include <QRectF>
#include <QSizeF>

class Calendar;
class CalendarItem;
class CalendarPaintContext;
class Product;
class QDate;
class QFont;

// Base of the styles that paint the month grid of a calendar. The styles lay out their grid in a
// reference square that each kind scales onto the product page.
class CalendarStyle : public ItemStyle
{
    Q_OBJECT

public:
    static constexpr double kMaxCalenderWidth = 426.0;
    static constexpr double kMaxCalenderHeight = 426.0;
    static const QSizeF kMaxCalenderSize;

    explicit CalendarStyle(QObject* parent = nullptr);
    ~CalendarStyle() override;

    // The calendar that owns the style; null for a style on its own.
    Calendar* calendar() const;
    // The product of the calendar's project; null without either.
    Product* product() const;
    // The product's page width and height per reference unit; 0 without a product.
    double xScale() const;
    double yScale() const;

    // Model units per reference unit.
    virtual double scale() const = 0;
    // Where the calendar item lies on a month page, in model units.
    virtual QRectF calendarItemRect() const = 0;
    // Splits the item's sheet into the part above the item (for photos and texts) and the part
    // from the item's position to the sheet's bottom-right corner. Either pointer may be null; an
    // item on no sheet gives two empty rectangles.
    virtual void designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const;
    virtual void paintBackground(const CalendarPaintContext& context) const;
    // The calendar band in the reference square.
    virtual QRectF unscaledRect() const = 0;

protected:
    // The band of unscaledRect's height, scaled, across the whole page width at its bottom.
    QRectF pageWideBottomBand() const;
    // Hands the slices to the pointers that are given.
    static void storeSlices(const QRectF& design, const QRectF& calendar, QRectF* designRect, QRectF* calendarRect);
    // Whether a grid can be painted: a painter, a calendar item on a month page of a calendar
    // with project and product, and a page and scale that are not degenerate.
    bool canPaintGrid(const PaintContext& context) const;
    // Scales the painter to reference units and paints the background; with antialias, switches
    // on antialiasing for shapes and texts. The painter keeps both when the paint returns.
    void beginGrid(const CalendarPaintContext& context, bool antialias) const;
    // The month name in the box, then the year after it with the gap between them.
    void drawTitle(const CalendarPaintContext& context, QRectF box, const QString& month, const QFont& monthFont,
                   const QFont& yearFont, double gap) const;
    // Every grid text is set in this family.
    static QFont gridFont(const CalendarPaintContext& context, double size, bool bold = false);
    // Bold on Sundays, normal on every other day.
    static void setSundayBold(QFont& font, const QDate& date);
};
