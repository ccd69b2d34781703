/*
 * Builds on CalendarSheetGraphics and gives the sheet as a CalendarCoverSheet, or null when it is
 * missing or of another class.
 */
#include "view/sheets/CalendarCoverSheetGraphics.h"

#include "model/calendar/CalendarCoverSheet.h"

CalendarCoverSheetGraphics::CalendarCoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : CalendarSheetGraphics(sheet, scene, parent)
{
}

CalendarCoverSheetGraphics::~CalendarCoverSheetGraphics() = default;

CalendarCoverSheet* CalendarCoverSheetGraphics::calendarCoverSheet() const
{
    return qobject_cast<CalendarCoverSheet*>(sheet());
}
