#pragma once

#include "edit/RectExtended.h"
#include "view/actors/RectPointPicker.h"

// The handle that moves the box; it drags the box's centre.
class MovePicker : public RectPointPicker
{
public:
    enum { Type = UserType + 14 };

    explicit MovePicker(ItemGraphics* itemView, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
};
