/*
 * A background image that differs from its base only in the view it creates, whose second argument
 * is false for every scene.
 */
#include "model/page/SpineBackgroundImageItem.h"

#include "view/items/SpineBackgroundImageGraphics.h"

SpineBackgroundImageItem::SpineBackgroundImageItem(QObject* parent)
    : BackgroundImageItem(parent)
{
}

SpineBackgroundImageItem::~SpineBackgroundImageItem() = default;

QGraphicsItem* SpineBackgroundImageItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    return new SpineBackgroundImageGraphics(this, false, scene, nullptr);
}
