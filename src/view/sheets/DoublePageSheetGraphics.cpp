#include "view/sheets/DoublePageSheetGraphics.h"

DoublePageSheetGraphics::DoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

DoublePageSheetGraphics::~DoublePageSheetGraphics() = default;
