#pragma once

#include "model/page/Sheet.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>

class Calendar;
class CalendarItem;

// One month page of a calendar. The month follows the page's position in its project; the month
// grid is the calendar item on the foreground layer.
class CalendarPageSheet : public Sheet
{
    Q_OBJECT

public:
    explicit CalendarPageSheet(QObject* parent = nullptr);
    ~CalendarPageSheet() override;

    // The sheet, then its month grid in the foreground layer.
    void init(const Sheet::Type& type, const QSizeF& size, const QRectF& cropBox) override;
    // A page read keeps the first month grid of its foreground layer.
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    QString pageNumberString() const override;
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override;
    bool needsToDrawBarcode() const override { return false; }
    bool canChangeThemePack(int type) const override;
    // Key 0: the area the style leaves for pictures; empty without grid, calendar or style.
    QHash<int, QRectF> magneticGridsBoundingRects() const override;
    // The whole sheet, then the design and the calendar slice when the calendar has a style.
    QList<QRectF> magneticGridAdditionalSheetRects() const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

    // The month the page shows: the calendar's start month moved by the page's position - 1;
    // invalid without project or calendar.
    QDate calendarSheetDate() const;
    Calendar* calendar() const;

    // Null until the page is initialised, and once its layer let the grid go.
    CalendarItem* calendarItem() const;

private:
    // False, with both slices empty, when the page has no grid or its calendar no style.
    bool slices(QRectF* designRect, QRectF* calendarRect) const;

    QPointer<CalendarItem> mCalendarItem;
};
