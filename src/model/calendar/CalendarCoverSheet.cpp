/*
 * Answers the questions a sheet is asked on behalf of a calendar cover. The background and layout
 * rules sit in two static functions that need no instance; the virtual overrides only hand them
 * the sheet's own size or the requested type.
 */
#include "model/calendar/CalendarCoverSheet.h"

#include "view/sheets/CalendarCoverSheetGraphics.h"

namespace {

// The layout kind shared by calendar, canvas, poster and acrylic sheets.
constexpr int kSinglePageLayoutType = 8;

} // namespace

CalendarCoverSheet::CalendarCoverSheet(QObject* parent)
    : Sheet(parent)
{
}

CalendarCoverSheet::~CalendarCoverSheet() = default;

void CalendarCoverSheet::init(const QSizeF& size, const QRectF& cropBox)
{
    // The sheet type is fixed here, so callers supply only the geometry.
    Sheet::init(Sheet::CalenderCover, size, cropBox);
}

QString CalendarCoverSheet::pageNumberString() const
{
    return tr("Front Page");
}

QRectF CalendarCoverSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    return calendarBackgroundRect(size(), position);
}

bool CalendarCoverSheet::canChangeThemePack(int type) const
{
    return calendarCanChangeThemePack(type);
}

SheetGraphics* CalendarCoverSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new CalendarCoverSheetGraphics(this, scene, nullptr), scene);
}

QRectF CalendarCoverSheet::calendarBackgroundRect(const QSizeF& sheetSize, DataTypes::BackgroundPosition position)
{
    if (position == DataTypes::FullPage)
        return QRectF(QPointF(0.0, 0.0), sheetSize);
    // A 300 x 200 sheet yields (0, 0, 300, 200) for FullPage and this empty rectangle otherwise.
    return QRectF(0.0, 0.0, 0.0, 0.0);
}

bool CalendarCoverSheet::calendarCanChangeThemePack(int type)
{
    return type == kSinglePageLayoutType;
}
