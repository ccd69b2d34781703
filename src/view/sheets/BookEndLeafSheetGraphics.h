#pragma once

#include "view/sheets/DoublePageSheetGraphics.h"

// The view of an end leaf: only its visible page.
class BookEndLeafSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    BookEndLeafSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~BookEndLeafSheetGraphics() override;
};
