#include "view/sheets/MaterialCoverSheetGraphics.h"

MaterialCoverSheetGraphics::MaterialCoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : CoverSheetGraphics(sheet, scene, parent)
{
}

MaterialCoverSheetGraphics::~MaterialCoverSheetGraphics() = default;
