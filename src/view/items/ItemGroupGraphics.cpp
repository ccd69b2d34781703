#include "view/items/ItemGroupGraphics.h"

#include "model/page/ItemGroup.h"

ItemGroupGraphics::ItemGroupGraphics(ItemGroup* group, GraphicsScene* scene, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mGroup(group)
{
    setFlag(ItemIsSelectable, true);
    // Presses, moves and hovers over a member reach the group.
    setHandlesChildEvents(true);
    if (group) {
        setPos(group->pos());
        setRotation(group->rotation());
    }
}

ItemGroupGraphics::~ItemGroupGraphics()
{
    if (mGroup)
        mGroup->removeGraphicsItem(this);
}

QRectF ItemGroupGraphics::boundingRect() const
{
    return mGroup ? mGroup->boundingRect() : QRectF();
}

QPainterPath ItemGroupGraphics::shape() const
{
    QPainterPath path;
    for (QGraphicsItem* child : childItems())
        path.addPath(child->mapToParent(child->shape()));
    return path;
}

void ItemGroupGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
}

ItemGroup* ItemGroupGraphics::group() const
{
    return mGroup;
}
