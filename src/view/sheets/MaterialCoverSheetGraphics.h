#pragma once

#include "view/sheets/CoverSheetGraphics.h"

// The view of a material cover.
class MaterialCoverSheetGraphics : public CoverSheetGraphics
{
    Q_OBJECT

public:
    MaterialCoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~MaterialCoverSheetGraphics() override;
};
