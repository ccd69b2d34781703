/*
 * Adapts the image box view at press, drag start and painting, each time asking the model again
 * rather than keeping state here.
 */
#include "view/items/BackGroundImageGraphics.h"

#include "model/page/ImageItem.h"
#include "view/scene/GraphicsScene.h"

#include <QGraphicsSceneMouseEvent>

BackGroundImageGraphics::BackGroundImageGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene,
                                                 QGraphicsItem* parent)
    : ImageItemGraphics(item, withIndicator, scene, parent)
{
    // Evaluated once, at construction: a null item or one on a material cover sheet gives a view
    // that is not movable.
    setFlag(ItemIsMovable, item && !item->isOnMaterialCoverSheet());
}

BackGroundImageGraphics::~BackGroundImageGraphics() = default;

bool BackGroundImageGraphics::canStartGeometryChange(QGraphicsSceneMouseEvent* event) const
{
    const Item* model = item();
    return model && model->canStartGeometryChange() && event && (event->buttons() & Qt::LeftButton);
}

void BackGroundImageGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const GraphicsScene* scene = graphicsScene();
    const Item* model = item();
    // Restricted to the print PDF; a preview PDF still reaches the base painting.
    if (scene && scene->paintContextType() == PaintContextPrintPdf && model && model->isOnMaterialCoverSheet())
        return;
    ImageItemGraphics::paint(painter, option, widget);
}

void BackGroundImageGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ImageItemGraphics::mousePressEvent(event);
    const Item* model = item();
    // Ignored after the base handler, which may have accepted the press; Qt then offers it to the
    // item beneath.
    if (!model || !model->isEditing())
        event->ignore();
}
