#pragma once

#include "view/sheets/SheetGraphics.h"

// The view of a canvas print's sheet.
class CanvasSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CanvasSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CanvasSheetGraphics() override;
};
