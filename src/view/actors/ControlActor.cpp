#include "view/actors/ControlActor.h"

ControlActor::ControlActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

ControlActor::~ControlActor() = default;

void ControlActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
