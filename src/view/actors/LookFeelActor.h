#pragma once

#include "view/actors/SheetActor.h"

// Paints a sheet's look (bleed, materials, hints) above its items by calling the sheet view's
// look-and-feel paint steps.
class LookFeelActor : public SheetActor
{
    Q_OBJECT

public:
    LookFeelActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~LookFeelActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
