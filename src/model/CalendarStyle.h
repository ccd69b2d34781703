#pragma once

#include "model/ItemStyle.h"

#include <QRectF>
#include <QSizeF>

class Calendar;
class CalendarItem;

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

    // Where the calendar item lies on a month page, in model units. The base covers nothing; each
    // kind places its own band.
    virtual QRectF calendarItemRect() const;
    // Splits the item's sheet into the part above the item (for photos and texts) and the part
    // from the item's position to the sheet's bottom-right corner. Either pointer may be null; an
    // item on no sheet gives two empty rectangles.
    virtual void designAndCalendarSlice(CalendarItem* item, QRectF* designRect, QRectF* calendarRect) const;
};
