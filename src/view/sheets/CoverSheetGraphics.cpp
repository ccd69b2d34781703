#include "view/sheets/CoverSheetGraphics.h"

CoverSheetGraphics::CoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

CoverSheetGraphics::~CoverSheetGraphics() = default;
