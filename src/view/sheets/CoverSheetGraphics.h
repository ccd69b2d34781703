#pragma once

#include "view/sheets/SheetGraphics.h"

// The view of a book cover.
class CoverSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CoverSheetGraphics() override;
};
