#pragma once

#include "view/sheets/SheetGraphics.h"

// The view of a canvas print's sheet. The border wraps around the stretcher frame, so on screen
// and in thumbnails the corners are cut away and the frame's edge is marked.
class CanvasSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CanvasSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CanvasSheetGraphics() override;

    QPainterPath shape() const override;
    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The project's frame thickness in millimetres; 0 when it is not a number.
    double frameThickness() const;
    bool hasBackSide() const;

private:
    // The frame thickness plus the bleed: where the frame's edge lies from the sheet's edge.
    double frameEdge() const;
};
