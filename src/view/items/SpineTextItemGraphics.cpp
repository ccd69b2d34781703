#include "view/items/SpineTextItemGraphics.h"

#include "model/page/SpineTextItem.h"

SpineTextItemGraphics::SpineTextItemGraphics(SpineTextItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : InputValidatingTextItemGraphics(item, scene, parent)
{
}

SpineTextItemGraphics::~SpineTextItemGraphics() = default;
