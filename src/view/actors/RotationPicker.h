#pragma once

#include "view/actors/Picker.h"

// The handle above a box that turns it about its centre.
class RotationPicker : public Picker
{
public:
    enum { Type = UserType + 12 };

    explicit RotationPicker(ItemGraphics* itemView, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    QBrush brush() const override;
};
