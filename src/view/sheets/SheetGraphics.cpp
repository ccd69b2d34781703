#include "view/sheets/SheetGraphics.h"

#include "model/Sheet.h"

SheetGraphics::SheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mSheet(sheet)
{
}

SheetGraphics::~SheetGraphics()
{
    if (mSheet)
        mSheet->removeGraphicsItem(this);
}

QRectF SheetGraphics::boundingRect() const
{
    return mSheet ? mSheet->boundingRect() : QRectF();
}

void SheetGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
}

Sheet* SheetGraphics::sheet() const
{
    return mSheet;
}
