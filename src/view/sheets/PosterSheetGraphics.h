#pragma once

#include "view/sheets/SheetGraphics.h"

// The view of a poster or another single flat panel.
class PosterSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    PosterSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~PosterSheetGraphics() override;
};
