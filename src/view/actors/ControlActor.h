#pragma once

#include "view/actors/SheetActor.h"

// The sheet's layer for controls that lie above its items: side captions, layout buttons and
// the toasts shown over single boxes.
class ControlActor : public SheetActor
{
    Q_OBJECT

public:
    ControlActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ControlActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
