/*
 * Shows one layer in the scene and, for a foreground layer, has the enclosing sheet view draw the
 * page numbers. paint() asks the sheet whether pagination is due, then hands the painter to the
 * SheetGraphics found among its ancestors. In an editor scene, property changes arrive through the
 * layer's root observer, and those of the project's pagination object schedule a repaint.
 */
#include "view/items/LayerGraphics.h"

#include "model/page/Layer.h"
#include "model/page/Pagination.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QDebug>

LayerGraphics::LayerGraphics(Layer* layer, GraphicsScene* scene, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mLayer(layer)
{
    const bool paints = layer && layer->type() == Layer::ForegroundLayer;
    if (layer && !paints)
        setFlag(ItemHasNoContents, true);
    // Render scenes paint once from the model as it stands; only the editor follows changes, and
    // only for a layer that paints: the others are never asked to paint.
    if (paints && scene && scene->paintContextType() == PaintContextEditor) {
        if (RootPropertyObserver* root = layer->rootPropertyObserver())
            connect(root, &PropertyObserver::propertyDidChange, this, &LayerGraphics::onPropertyDidChange);
    }
}

LayerGraphics::~LayerGraphics()
{
    // The layer may be destroyed before its view. The QPointer is then null and there is nothing
    // left to unregister from.
    if (mLayer)
        mLayer->removeGraphicsItem(this);
}

QRectF LayerGraphics::boundingRect() const
{
    return mLayer ? mLayer->boundingRect() : QRectF();
}

SheetGraphics* LayerGraphics::sheetGraphics() const
{
    // The sheet view need not be the direct parent, so the whole chain of ancestors is searched.
    for (QGraphicsItem* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (auto* sheetView = qgraphicsitem_cast<SheetGraphics*>(ancestor))
            return sheetView;
    }
    qDebug() << "no SheetGraphics conected to layer" << this;
    return nullptr;
}

void LayerGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const Sheet* sheet = mLayer ? mLayer->sheet() : nullptr;
    if (!sheet || !sheet->hasToDrawPagination(nullptr, nullptr))
        return;
    if (SheetGraphics* sheetView = sheetGraphics())
        sheetView->paintPagination(painter, option, widget);
}

Layer* LayerGraphics::layer() const
{
    return mLayer;
}

void LayerGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType, QVariant, QVariant)
{
    if (!mLayer || mLayer->type() != Layer::ForegroundLayer)
        return;
    // Changes of other observers arrive here too; without this comparison each of them would cost
    // a repaint.
    const Project* project = mLayer->project();
    if (project && observer && observer == project->pagination())
        update();
}
