#include "view/sheets/BookEndLeafSheetGraphics.h"

BookEndLeafSheetGraphics::BookEndLeafSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : DoublePageSheetGraphics(sheet, scene, parent)
{
}

BookEndLeafSheetGraphics::~BookEndLeafSheetGraphics() = default;
