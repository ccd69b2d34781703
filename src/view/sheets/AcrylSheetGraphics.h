#pragma once

#include "view/sheets/SheetGraphics.h"

// The view of a wall picture on a rigid panel.
class AcrylSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    AcrylSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~AcrylSheetGraphics() override;
};
