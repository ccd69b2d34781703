#include "view/sheets/CalendarSheetGraphics.h"

CalendarSheetGraphics::CalendarSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

CalendarSheetGraphics::~CalendarSheetGraphics() = default;
