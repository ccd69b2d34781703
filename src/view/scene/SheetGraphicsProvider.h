#pragma once

#include "view/scene/GraphicsProvider.h"

class SheetGraphics;

// The graphics provider of sheets: a sheet's view in a scene is its sheet view.
class SheetGraphicsProvider : public GraphicsProvider
{
public:
    SheetGraphicsProvider();
    ~SheetGraphicsProvider() override;

    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;
    virtual SheetGraphics* createSheetGraphics(GraphicsScene* scene);

    SheetGraphics* sheetGraphics(GraphicsScene* scene);
};
