#pragma once

#include "view/actors/Picker.h"

// A handle on one control point of a box's shape; its index names the point.
class ControlPointPicker : public Picker
{
public:
    enum { Type = UserType + 13 };

    ControlPointPicker(unsigned pointIndex, ItemGraphics* itemView, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    unsigned pointIndex() const { return mPointIndex; }
    QBrush brush() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    unsigned mPointIndex = 0;
};
