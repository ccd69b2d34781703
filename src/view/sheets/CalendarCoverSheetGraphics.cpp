#include "view/sheets/CalendarCoverSheetGraphics.h"

CalendarCoverSheetGraphics::CalendarCoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : CalendarSheetGraphics(sheet, scene, parent)
{
}

CalendarCoverSheetGraphics::~CalendarCoverSheetGraphics() = default;
