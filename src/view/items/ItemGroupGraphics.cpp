/*
 * Shows a group as one view whose member views are its graphics children. Mouse events on members
 * go to the group, and its hit area is the union of their shapes. A scaling change is passed down
 * to each member before the group applies its own rectangle, and clearing the effect cache is
 * passed down as well.
 */
#include "view/items/ItemGroupGraphics.h"

#include "edit/GeometryChangeAction.h"
#include "edit/GeometryChanger.h"
#include "model/page/ItemGroup.h"
#include "view/actors/RectPointPicker.h"
#include "view/items/WarningOverlayGraphics.h"

ItemGroupGraphics::ItemGroupGraphics(ItemGroup* group, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(group, scene, parent)
    , mGroup(group)
{
    // Presses, moves and hovers over a member reach the group.
    setHandlesChildEvents(true);
}

ItemGroupGraphics::~ItemGroupGraphics() = default;

ItemGroup* ItemGroupGraphics::group() const
{
    return mGroup;
}

// The children also include helpers such as the warning overlay; the cast keeps only item views.
QList<ItemGraphics*> ItemGroupGraphics::childItemGraphics() const
{
    QList<ItemGraphics*> views;
    for (QGraphicsItem* child : childItems()) {
        QGraphicsObject* object = child->toGraphicsObject();
        if (auto* view = object ? qobject_cast<ItemGraphics*>(object) : nullptr)
            views.append(view);
    }
    return views;
}

// Tests bounding rectangles, not shapes; where members overlap, the first in child order wins.
// Returns null if none is hit.
ItemGraphics* ItemGroupGraphics::childAt(const QPointF& scenePos) const
{
    for (ItemGraphics* child : childItemGraphics()) {
        if (child->boundingRect().contains(child->mapFromScene(scenePos)))
            return child;
    }
    return nullptr;
}

QRectF ItemGroupGraphics::boundingRect() const
{
    return mGroup ? mGroup->boundingRect() : QRectF();
}

QPainterPath ItemGroupGraphics::shape() const
{
    // Only the members count: the warning overlay covers the whole group.
    const QGraphicsItem* overlay = warningOverlay();
    QPainterPath path;
    for (QGraphicsItem* child : childItems()) {
        // Child shapes are mapped into group coordinates. Gaps between members stay outside the
        // path, and a group without members has an empty one.
        if (child != overlay)
            path.addPath(child->mapToParent(child->shape()));
    }
    return path;
}

bool ItemGroupGraphics::canDoSpecialContentMove() const
{
    return true;
}

int ItemGroupGraphics::geometryChangeAction(GeometryChanger* changer) const
{
    // Members keep their proportions: a group is only ever scaled, never stretched.
    const QGraphicsItem* initiator = changer ? changer->initiator() : nullptr;
    // Dragging a point picker, as opposed to the group itself, means scaling; anything else, a
    // null changer included, is left to the base class.
    if (initiator && initiator != this && initiator->type() == RectPointPicker::Type)
        return GeometryChangeScale;
    return ItemGraphics::geometryChangeAction(changer);
}

void ItemGroupGraphics::applyGeometryChange(GeometryChanger* changer, const QRectF& newRect, const QRectF& oldRect)
{
    if (changer && changer->action() == GeometryChangeScale && oldRect.width() > 0.0) {
        // The width alone gives the factor, and the test above rules out dividing by zero.
        const double k = newRect.width() / oldRect.width();
        for (ItemGraphics* child : childItemGraphics()) {
            const QRectF r = child->boundingRect();
            const QPointF origin = child->mapToParent(QPointF(0.0, 0.0));
            // Position and size both grow by k, with the rectangle in the member's own
            // coordinates. For k = 2, an unrotated 30 x 40 member at 10/20 should move to 20/40,
            // so it gets the rectangle 10/20 sized 60 x 80. A nested group repeats this for its
            // members.
            const QRectF scaled(child->mapFromParent(origin * k), r.size() * k);
            child->applyGeometryChange(changer, scaled, r);
        }
    }
    ItemGraphics::applyGeometryChange(changer, newRect, oldRect);
}

void ItemGroupGraphics::clearItemEffectCache()
{
    ItemGraphics::clearItemEffectCache();
    for (ItemGraphics* child : childItemGraphics())
        child->clearItemEffectCache();
}
