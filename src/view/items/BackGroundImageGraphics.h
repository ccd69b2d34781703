#pragma once

#include "view/items/ImageItemGraphics.h"

// The view of a sheet's background picture. Presses go through to the boxes and the sheet below
// unless the picture is being edited; it can be dragged without being selected, except on
// material covers, whose backgrounds are part of the material and are not printed.
class BackGroundImageGraphics : public ImageItemGraphics
{
    Q_OBJECT

public:
    BackGroundImageGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~BackGroundImageGraphics() override;

    bool canStartGeometryChange(QGraphicsSceneMouseEvent* event) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
