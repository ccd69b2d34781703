/*
 * Represents a month page whose date is worked out from its index among the project's sheets, so
 * moving the page changes its month. Calendar and style are looked up through the project on each
 * call. The page only points to its month grid, which lives in the foreground layer, and both init
 * and initFromNode set that pointer. The slices that the magnetic grids use need the pointer and a
 * style.
 */
#include "model/calendar/CalendarPageSheet.h"

#include "app/LocalisationUtilities.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarCoverSheet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarStyle.h"
#include "model/project/Project.h"
#include "view/sheets/CalendarPageSheetGraphics.h"

CalendarPageSheet::CalendarPageSheet(QObject* parent)
    : Sheet(parent)
{
}

CalendarPageSheet::~CalendarPageSheet() = default;

void CalendarPageSheet::init(const Sheet::Type& type, const QSizeF& size, const QRectF& cropBox)
{
    Sheet::init(type, size, cropBox);
    // The layer is fetched after the base init has run; without one the page stays without a grid.
    Layer* foreground = forgroundLayer();
    if (!foreground)
        return;
    CalendarItem* item = new CalendarItem();
    mCalendarItem = item;
    // Placeholder geometry: the item answers with the style's rectangle as soon as it can reach a
    // style.
    item->init(QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
    foreground->appendItem(item);
}

void CalendarPageSheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    const Layer* foreground = forgroundLayer();
    if (!foreground)
        return;
    for (Item* item : foreground->items()) {
        if (auto* grid = qobject_cast<CalendarItem*>(item)) {
            mCalendarItem = grid;
            return;
        }
    }
}

Calendar* CalendarPageSheet::calendar() const
{
    const Project* owner = project();
    return owner ? owner->calendar() : nullptr;
}

QDate CalendarPageSheet::calendarSheetDate() const
{
    const Project* owner = project();
    const Calendar* months = owner ? owner->calendar() : nullptr;
    if (!months)
        return QDate();
    // The list holds non-const Sheet pointers, hence the casts; the page itself is not changed.
    const int position = owner->sheets().indexOf(static_cast<Sheet*>(const_cast<CalendarPageSheet*>(this)));
    // Index 1 shows the start month: with a start in March, the page at index 4 shows June.
    return months->startDate().addMonths(position - 1);
}

QString CalendarPageSheet::pageNumberString() const
{
    return LocalisationUtilities::lanLocale().toString(calendarSheetDate(), QStringLiteral("MMMM yyyy"));
}

QRectF CalendarPageSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    return CalendarCoverSheet::calendarBackgroundRect(size(), position);
}

bool CalendarPageSheet::canChangeThemePack(int type) const
{
    return CalendarCoverSheet::calendarCanChangeThemePack(type);
}

bool CalendarPageSheet::slices(QRectF* designRect, QRectF* calendarRect) const
{
    const Calendar* months = calendar();
    const CalendarStyle* style = months ? months->calendarStyle() : nullptr;
    // Both pointers are written without a check here, so callers must pass two valid rectangles.
    if (!style || !mCalendarItem) {
        *designRect = QRectF();
        *calendarRect = QRectF();
        return false;
    }
    style->designAndCalendarSlice(mCalendarItem, designRect, calendarRect);
    return true;
}

QHash<int, QRectF> CalendarPageSheet::magneticGridsBoundingRects() const
{
    QHash<int, QRectF> areas;
    QRectF design;
    QRectF grid;
    // Without slices the hash has no key 0 at all, rather than an empty rectangle under it.
    if (slices(&design, &grid))
        areas.insert(0, design);
    return areas;
}

QList<QRectF> CalendarPageSheet::magneticGridAdditionalSheetRects() const
{
    QList<QRectF> rects{QRectF(QPointF(0.0, 0.0), size())};
    QRectF design;
    QRectF grid;
    if (slices(&design, &grid))
        rects << design << grid;
    return rects;
}

SheetGraphics* CalendarPageSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new CalendarPageSheetGraphics(this, scene, nullptr), scene);
}

CalendarItem* CalendarPageSheet::calendarItem() const
{
    return mCalendarItem;
}
