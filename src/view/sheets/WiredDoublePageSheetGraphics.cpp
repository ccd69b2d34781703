#include "view/sheets/WiredDoublePageSheetGraphics.h"

WiredDoublePageSheetGraphics::WiredDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : DoublePageSheetGraphics(sheet, scene, parent)
{
}

WiredDoublePageSheetGraphics::~WiredDoublePageSheetGraphics() = default;

void WiredDoublePageSheetGraphics::setHookInvisible()
{
    mHookVisible = false;
    update();
}
