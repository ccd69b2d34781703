#include "view/items/SpineTextItemGraphics.h"

#include "model/SpineTextItem.h"

SpineTextItemGraphics::SpineTextItemGraphics(SpineTextItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : InputValidatingTextItemGraphics(item, scene, parent)
{
}

SpineTextItemGraphics::~SpineTextItemGraphics() = default;
