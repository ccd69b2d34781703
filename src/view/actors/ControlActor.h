#pragma once

#include "app/DataTypes.h"
#include "view/actors/SheetActor.h"

// The sheet's layer for controls that lie above its items: side captions, layout buttons and
// the toasts shown over single boxes. No captions or buttons are placed on it yet.
class ControlActor : public SheetActor
{
    Q_OBJECT

public:
    ControlActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~ControlActor() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Opens the layout switcher of that side as a click on its button would; nothing without one.
    void showPopover(DataTypes::Location side);

public Q_SLOTS:
    void updateSheetPositions();
};
