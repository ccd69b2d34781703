/*
 * Builds on CalendarSheetGraphics and gives the sheet as a CalendarPageSheet, or null when it is
 * missing or of another class.
 */
#include "view/sheets/CalendarPageSheetGraphics.h"

#include "model/calendar/CalendarPageSheet.h"

CalendarPageSheetGraphics::CalendarPageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : CalendarSheetGraphics(sheet, scene, parent)
{
}

CalendarPageSheetGraphics::~CalendarPageSheetGraphics() = default;

CalendarPageSheet* CalendarPageSheetGraphics::calendarPageSheet() const
{
    return qobject_cast<CalendarPageSheet*>(sheet());
}
