#include "model/page/ItemGroup.h"

#include "view/items/ItemGroupGraphics.h"

#include <QGraphicsItem>
#include <QMap>
#include <QTransform>

namespace {

// The box, in the parent's coordinates, that an item covers when turned about its top-left corner.
QRectF turnedBoundingBox(const Item* item)
{
    QTransform transform;
    transform.translate(item->pos().x(), item->pos().y());
    transform.rotate(item->rotation());
    return transform.mapRect(QRectF(QPointF(0.0, 0.0), item->size()));
}

// Where a member's origin lies in the group's parent, from the model.
QPointF placeInParent(const ItemGroup* group, const Item* member)
{
    QTransform transform;
    transform.translate(group->pos().x(), group->pos().y());
    transform.rotate(group->rotation());
    return transform.map(member->pos());
}

// The same place through the views of a scene that shows the group; false when it does not.
bool placeInParentThroughScene(GraphicsScene* scene, Item* parent, ItemGroup* group, Item* member, QPointF& place)
{
    if (!scene)
        return false;
    QGraphicsItem* parentView = parent->graphicsItem(scene);
    QGraphicsItem* groupView = group->graphicsItem(scene);
    QGraphicsItem* memberView = member->graphicsItem(scene);
    if (!parentView || !groupView || !memberView || memberView->parentItem() != groupView
        || groupView->parentItem() != parentView)
        return false;
    place = groupView->mapToItem(parentView, memberView->pos());
    return true;
}

// Structure changes of one grouping step are assigned directly; the caller's command is the step.
class LockedStack
{
public:
    explicit LockedStack(PropertyObserver* observer)
        : mObserver(observer)
    {
        mObserver->lockUndoStack();
    }
    ~LockedStack() { mObserver->unlockUndoStack(); }
    LockedStack(const LockedStack&) = delete;
    LockedStack& operator=(const LockedStack&) = delete;

private:
    PropertyObserver* mObserver;
};

} // namespace

ItemGroup::ItemGroup(QObject* parent)
    : Item(parent)
{
}

ItemGroup::~ItemGroup() = default;

bool ItemGroup::isEditing() const
{
    for (const Item* member : items()) {
        if (member->isEditing())
            return true;
    }
    return false;
}

bool ItemGroup::hasContent() const
{
    return !items().isEmpty();
}

bool ItemGroup::canSwitchToEditMode() const
{
    return false;
}

bool ItemGroup::isHitTestRelevant() const
{
    return true;
}

QGraphicsItem* ItemGroup::createGraphicsItemForScene(GraphicsScene* scene)
{
    auto* graphics = new ItemGroupGraphics(this, scene, nullptr);
    for (Item* member : items()) {
        if (QGraphicsItem* memberGraphics = member->graphicsItem(scene))
            memberGraphics->setParentItem(graphics);
    }
    return graphics;
}

ItemGroup* ItemGroup::createGroup(ItemGroup* group, const QList<Item*>& items)
{
    if (items.size() < 2 || items.contains(nullptr))
        return nullptr;
    Item* parent = items.first()->parentItem();
    if (!parent)
        return nullptr;
    // By index in the parent; of items at the same index the later one in the list counts.
    QMap<int, Item*> byIndex;
    for (Item* item : items)
        byIndex.insert(item->zValue(), item);
    if (byIndex.size() < 2)
        return nullptr;

    LockedStack locked(parent);
    if (!group) {
        group = new ItemGroup();
        group->init(QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
    }
    group->setRotation(0.0);

    QRectF bounds;
    for (const Item* item : std::as_const(byIndex)) {
        const QRectF box = turnedBoundingBox(item);
        bounds = (bounds.width() > 0.0 && bounds.height() > 0.0) ? bounds.united(box) : box;
    }
    const int highestIndex = byIndex.lastKey();
    group->setPos(bounds.topLeft());
    group->setSize(bounds.size());

    // Appended while the members are still there, then moved just above the topmost of them.
    parent->appendItem(group);
    group->setZValue(highestIndex + 1);
    for (Item* item : std::as_const(byIndex)) {
        group->appendItem(item);
        item->setPos(item->pos() - group->pos());
    }
    return group;
}

QList<Item*> ItemGroup::destroyGroup(ItemGroup* group, GraphicsScene* scene)
{
    QList<Item*> released;
    if (!group)
        return released;
    const int groupIndex = group->zValue();
    const QList<Item*> members = group->items();
    Item* parent = group->parentItem();
    if (!parent)
        return released;

    LockedStack locked(parent);
    for (Item* member : members) {
        QPointF place;
        if (!placeInParentThroughScene(scene, parent, group, member, place))
            place = placeInParent(group, member);
        member->setRotation(member->rotation() + group->rotation());
        released.append(member);
        member->setPos(place);
    }
    for (Item* member : members)
        group->removeItem(member);
    parent->removeItem(group);
    for (int index = 0; index < members.size(); ++index) {
        parent->appendItem(members.at(index));
        members.at(index)->setZValue(index + groupIndex);
    }
    return released;
}
