/*
 * Forwards construction unchanged to BackGroundImageGraphics and adds no behaviour of its own,
 * giving the spine picture a distinct view class.
 */
#include "view/items/SpineBackgroundImageGraphics.h"

SpineBackgroundImageGraphics::SpineBackgroundImageGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene,
                                                           QGraphicsItem* parent)
    : BackGroundImageGraphics(item, withIndicator, scene, parent)
{
}

SpineBackgroundImageGraphics::~SpineBackgroundImageGraphics() = default;
