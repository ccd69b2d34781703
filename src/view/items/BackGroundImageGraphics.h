#pragma once

#include "view/items/ImageItemGraphics.h"

// The view of a sheet's background picture. It can be dragged except on material covers, whose
// backgrounds are part of the material.
class BackGroundImageGraphics : public ImageItemGraphics
{
    Q_OBJECT

public:
    BackGroundImageGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~BackGroundImageGraphics() override;
};
