/*
 * Leaves all painting and behaviour to SheetGraphics and adds no state.
 */
#include "view/sheets/AcrylSheetGraphics.h"

AcrylSheetGraphics::AcrylSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

AcrylSheetGraphics::~AcrylSheetGraphics() = default;
