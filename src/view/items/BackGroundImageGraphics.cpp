#include "view/items/BackGroundImageGraphics.h"

#include "model/page/ImageItem.h"

BackGroundImageGraphics::BackGroundImageGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene,
                                                 QGraphicsItem* parent)
    : ImageItemGraphics(item, withIndicator, scene, parent)
{
    setFlag(ItemIsMovable, item && !item->isOnMaterialCoverSheet());
}

BackGroundImageGraphics::~BackGroundImageGraphics() = default;
