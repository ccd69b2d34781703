#pragma once

#include "view/actors/Picker.h"

// A corner or edge handle; its point id names the point of the box it drags.
class RectPointPicker : public Picker
{
public:
    enum { Type = UserType + 11 };

    RectPointPicker(unsigned pointId, ItemGraphics* itemView, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    unsigned pointId() const { return mPointId; }

private:
    unsigned mPointId = 0;
};
