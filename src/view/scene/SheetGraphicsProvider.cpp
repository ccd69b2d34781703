/*
 * Serves sheet views through the general provider interface: creation is forwarded to a virtual
 * typed factory that gives null unless overridden, and lookup casts the scene's item back.
 */
#include "view/scene/SheetGraphicsProvider.h"

#include "view/sheets/SheetGraphics.h"

SheetGraphicsProvider::SheetGraphicsProvider() = default;

SheetGraphicsProvider::~SheetGraphicsProvider() = default;

QGraphicsItem* SheetGraphicsProvider::createGraphicsItemForScene(GraphicsScene* scene)
{
    return createSheetGraphics(scene);
}

SheetGraphics* SheetGraphicsProvider::createSheetGraphics(GraphicsScene* scene)
{
    return nullptr;
}

SheetGraphics* SheetGraphicsProvider::sheetGraphics(GraphicsScene* scene)
{
    QGraphicsItem* item = graphicsItem(scene);
    // Null as well when the item's type() is another.
    return item ? qgraphicsitem_cast<SheetGraphics*>(item) : nullptr;
}
