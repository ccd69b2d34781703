#include "view/actors/MagnetActor.h"

MagnetActor::MagnetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
}

MagnetActor::~MagnetActor() = default;

void MagnetActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void MagnetActor::setMagnetDefinition(MagnetDefinition* definition)
{
    Q_UNUSED(definition);
    // The snap lines are drawn once the magnet actor paints them.
}
