#include "view/items/LayerGraphics.h"

#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "view/sheets/SheetGraphics.h"

LayerGraphics::LayerGraphics(Layer* layer, GraphicsScene* scene, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mLayer(layer)
{
    if (layer && layer->type() != Layer::ForegroundLayer)
        setFlag(ItemHasNoContents, true);
}

LayerGraphics::~LayerGraphics()
{
    if (mLayer)
        mLayer->removeGraphicsItem(this);
}

QRectF LayerGraphics::boundingRect() const
{
    return mLayer ? mLayer->boundingRect() : QRectF();
}

void LayerGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const Sheet* sheet = mLayer ? mLayer->sheet() : nullptr;
    if (!sheet || !sheet->hasToDrawPagination(nullptr, nullptr))
        return;
    if (auto* sheetView = qgraphicsitem_cast<SheetGraphics*>(parentItem()))
        sheetView->paintPagination(painter, option, widget);
}

Layer* LayerGraphics::layer() const
{
    return mLayer;
}
