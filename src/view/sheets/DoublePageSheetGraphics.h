#pragma once

#include "view/sheets/SheetGraphics.h"

// The view of two facing pages.
class DoublePageSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    DoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~DoublePageSheetGraphics() override;
};
