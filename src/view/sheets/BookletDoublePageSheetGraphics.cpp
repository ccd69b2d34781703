#include "view/sheets/BookletDoublePageSheetGraphics.h"

BookletDoublePageSheetGraphics::BookletDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : DoublePageSheetGraphics(sheet, scene, parent)
{
}

BookletDoublePageSheetGraphics::~BookletDoublePageSheetGraphics() = default;
