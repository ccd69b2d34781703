#include "view/sheets/CalendarPageSheetGraphics.h"

CalendarPageSheetGraphics::CalendarPageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : CalendarSheetGraphics(sheet, scene, parent)
{
}

CalendarPageSheetGraphics::~CalendarPageSheetGraphics() = default;
