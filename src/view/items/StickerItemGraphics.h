#pragma once

#include "view/items/ImageItemGraphics.h"

// The view of a sticker: it always keeps its aspect ratio, and its longer side never shrinks
// below 20 units.
class StickerItemGraphics : public ImageItemGraphics
{
    Q_OBJECT

public:
    StickerItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~StickerItemGraphics() override;

    int geometryChangeAction(GeometryChanger* changer) const override;
    GeometryChangeConstraints geometryChangeConstraints(GeometryChanger* changer) const override;
};
