#pragma once

#include "view/items/ImageItemGraphics.h"

// The view of a sticker.
class StickerItemGraphics : public ImageItemGraphics
{
    Q_OBJECT

public:
    StickerItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~StickerItemGraphics() override;
};
