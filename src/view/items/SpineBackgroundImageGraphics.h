#pragma once

#include "view/items/BackGroundImageGraphics.h"

// The view of a cover's spine picture; it behaves as any background view.
class SpineBackgroundImageGraphics : public BackGroundImageGraphics
{
    Q_OBJECT

public:
    SpineBackgroundImageGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene,
                                 QGraphicsItem* parent = nullptr);
    ~SpineBackgroundImageGraphics() override;
};
