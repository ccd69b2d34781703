#include "view/items/StickerItemGraphics.h"

StickerItemGraphics::StickerItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene,
                                         QGraphicsItem* parent)
    : ImageItemGraphics(item, withIndicator, scene, parent)
{
}

StickerItemGraphics::~StickerItemGraphics() = default;
