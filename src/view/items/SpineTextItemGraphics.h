#pragma once

#include "view/items/InputValidatingTextItemGraphics.h"

class SpineTextItem;

// The view of a book's spine text.
class SpineTextItemGraphics : public InputValidatingTextItemGraphics
{
    Q_OBJECT

public:
    SpineTextItemGraphics(SpineTextItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~SpineTextItemGraphics() override;
};
