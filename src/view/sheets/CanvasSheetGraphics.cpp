#include "view/sheets/CanvasSheetGraphics.h"

CanvasSheetGraphics::CanvasSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

CanvasSheetGraphics::~CanvasSheetGraphics() = default;
