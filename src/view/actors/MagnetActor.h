#pragma once

#include "view/actors/SheetActor.h"

class MagnetDefinition;

// Draws the snap lines hit while an item of its sheet is moved. This form draws nothing yet; it
// takes the snap results the item views hand over.
class MagnetActor : public SheetActor
{
    Q_OBJECT

public:
    MagnetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~MagnetActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The current snap result of a geometry change; null when the change ends. Not kept.
    void setMagnetDefinition(MagnetDefinition* definition);
};
