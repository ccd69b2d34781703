#include "view/sheets/PosterSheetGraphics.h"

PosterSheetGraphics::PosterSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

PosterSheetGraphics::~PosterSheetGraphics() = default;
