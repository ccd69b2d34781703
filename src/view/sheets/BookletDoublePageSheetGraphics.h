#pragma once

#include "view/sheets/DoublePageSheetGraphics.h"

// The view of a booklet spread.
class BookletDoublePageSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    BookletDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~BookletDoublePageSheetGraphics() override;
};
