#include "view/items/ItemGraphics.h"

#include "model/page/Item.h"
#include "model/styles/ItemStyle.h"
#include "view/items/PaintContext.h"
#include "view/scene/GraphicsScene.h"

#include <QPainter>

ItemGraphics::ItemGraphics(Item* item, GraphicsScene* scene, QGraphicsItem* parent)
    : GraphicsObject(parent)
    , mScene(scene)
    , mItem(item)
{
    setFlag(QGraphicsItem::ItemClipsToShape, true);
    if (item) {
        setPos(item->pos());
        setRotation(item->rotation());
        setVisible(item->isVisible());
        setZValue(item->zValue());
    }
}

ItemGraphics::~ItemGraphics()
{
    if (mItem)
        mItem->removeGraphicsItem(this);
}

Item* ItemGraphics::item() const
{
    return mItem;
}

GraphicsScene* ItemGraphics::graphicsScene() const
{
    return mScene;
}

QRectF ItemGraphics::boundingRect() const
{
    return mItem ? mItem->boundingRect() : QRectF();
}

QPainterPath ItemGraphics::shape() const
{
    const ItemStyle* style = mItem ? mItem->itemStyle() : nullptr;
    const QPainterPath styleShape = style ? style->shape() : QPainterPath();
    if (mItem && mItem->hasContent())
        return styleShape;
    // An empty box is hit over its whole frame.
    QPainterPath frame;
    frame.addRect(styleShape.boundingRect().adjusted(-1.0, -1.0, 1.0, 1.0));
    return frame;
}

void ItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !mItem || !mItem->parentObserver())
        return;
    const PaintContext context(this, painter, option, widget);
    if (!context.canPaint() || !context.itemStyle)
        return;
    // Styles leave opacity, clip and composition mode as they need them; the next view starts clean.
    painter->save();
    context.itemStyle->paint(context);
    painter->restore();
}

void ItemGraphics::paintContent(const PaintContext& context)
{
}

void ItemGraphics::paintWarning(const PaintContext& context) const
{
}
