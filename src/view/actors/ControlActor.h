#pragma once

#include "app/DataTypes.h"
#include "view/actors/SheetActor.h"

// Places the captions and layout controls around its sheet. This form carries no controls yet:
// it only gives the orbit and the toasts their parent and answers the calls made on it.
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
