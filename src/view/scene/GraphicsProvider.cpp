#include "view/scene/GraphicsProvider.h"

GraphicsProvider::GraphicsProvider() = default;

GraphicsProvider::~GraphicsProvider() = default;

QGraphicsItem* GraphicsProvider::createGraphicsItemForScene(GraphicsScene* scene)
{
    return nullptr;
}
