#include "view/actors/ControlActor.h"

ControlActor::ControlActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
}

ControlActor::~ControlActor() = default;

void ControlActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void ControlActor::showPopover(DataTypes::Location side)
{
    Q_UNUSED(side);
    // No switcher buttons yet, so no side has a popover to open.
}

void ControlActor::updateSheetPositions()
{
    // No buttons or rows to place yet.
}
