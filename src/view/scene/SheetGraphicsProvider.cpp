#include "view/scene/SheetGraphicsProvider.h"

SheetGraphicsProvider::SheetGraphicsProvider() = default;

SheetGraphicsProvider::~SheetGraphicsProvider() = default;

SheetGraphics* SheetGraphicsProvider::createSheetGraphics(GraphicsScene* scene)
{
    return nullptr;
}
