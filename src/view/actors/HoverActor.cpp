/*
 * Turns hover events and scene or project changes into one queued calculation, which finds the
 * hoverable items under the pointer, picks the cursor and tells the items that left or entered.
 * Requests meet in onScheduleCalculateHover, where mPending lets one through until calculateHover
 * has finished. The stored item list and cursor owner are what the next result is compared with,
 * so an item is told only when its hover state changes.
 */
#include "view/actors/HoverActor.h"

#include "app/UserDefault.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/actors/HoverGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <QGraphicsSceneHoverEvent>
#include <QMetaObject>
#include <QSet>

namespace {

// An item whose reaction keeps changing what lies under the pointer must not recurse forever.
constexpr int kMaximumRecalculations = 8;

} // namespace

HoverActor::HoverActor(GraphicsScene* scene)
    : SceneActor(scene)
{
    setAcceptHoverEvents(true);
    setupConnections();
}

HoverActor::~HoverActor() = default;

void HoverActor::setupConnections()
{
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return;
    connect(scene, &GraphicsScene::displayModeChanged, this, qOverload<>(&HoverActor::onScheduleCalculateHover));
    connect(scene, &GraphicsScene::editItemGraphicsChanged, this,
            qOverload<>(&HoverActor::onScheduleCalculateHover));
    if (Project* project = scene->project()) {
        connect(project, &Project::didModifySheetList, this, qOverload<>(&HoverActor::onScheduleCalculateHover));
        connect(project, &Project::contentOfItemsChanged, this, qOverload<>(&HoverActor::onScheduleCalculateHover));
        connect(project, &Project::currentSheetChanged, this, qOverload<>(&HoverActor::onScheduleCalculateHover));
        // A box inserted, removed or restacked under a resting pointer changes what it hovers.
        connect(project, &PropertyObserver::propertyDidChange, this, &HoverActor::onPropertyDidChange);
    }
}

void HoverActor::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void HoverActor::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    onScheduleCalculateHover(event->scenePos());
}

void HoverActor::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    onScheduleCalculateHover(event->scenePos());
}

void HoverActor::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    onScheduleCalculateHover();
}

void HoverActor::onScheduleCalculateHover()
{
    // (0, 0) stands for "no position": the calculation asks the pointer itself.
    onScheduleCalculateHover(QPointF(0.0, 0.0));
}

void HoverActor::onScheduleCalculateHover(QPointF scenePos)
{
    // While a calculation is queued, further requests are dropped with their positions, so the
    // first position is the one used. A hidden actor queues nothing.
    if (mPending || !isVisible())
        return;
    mPending = true;
    // The slot is found by its name at run time: renaming it alone would still compile, but
    // nothing would run and mPending would stay set.
    QMetaObject::invokeMethod(this, "onCalculateHover", Qt::QueuedConnection, Q_ARG(QPointF, scenePos));
}

void HoverActor::onPropertyDidChange(PropertyObserver*, PropertyKeyType propertyKey, QVariant, QVariant)
{
    if (propertyKey == PropertyKeys::reorderItem || propertyKey == PropertyKeys::removeItem
        || propertyKey == PropertyKeys::isDrawingViewScaling || propertyKey == PropertyKeys::insertItem)
        onScheduleCalculateHover();
}

void HoverActor::onCalculateHover(QPointF scenePos)
{
    calculateHover(scenePos, 0);
}

void HoverActor::calculateHover(QPointF scenePos, int depth)
{
    // Preview mode keeps the last hover state, but mPending must still be cleared or no later
    // request would be queued.
    if (UserDefault::instance()->_previewDrawingMode()) {
        mPending = false;
        return;
    }
    GraphicsScene* scene = graphicsScene();
    DrawingView* view = scene ? scene->drawingView() : nullptr;
    if (scenePos == QPointF(0.0, 0.0) && view)
        scenePos = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));

    const QList<HoverGraphics*> list = hoverItemsAt(scenePos);
    HoverGraphics* owner = nullptr;
    QCursor cursor;
    // The list runs from the topmost item down, so the highest item that wants a cursor gets it.
    for (HoverGraphics* candidate : list) {
        if (candidate->overwriteHoverCursor(cursor)) {
            owner = candidate;
            break;
        }
    }
    updateHoverCursor(owner, cursor);
    // A reaction may have changed what lies under the same point. Depth runs from 0 to 8, so at
    // most nine passes are made; mPending stays set through their reactions, which drops requests
    // sent by them.
    if (updateHoverItems(list) && depth < kMaximumRecalculations)
        calculateHover(scenePos, depth + 1);
    mPending = false;
}

QList<HoverGraphics*> HoverActor::hoverItemsAt(const QPointF& scenePos) const
{
    QList<HoverGraphics*> list;
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return list;
    const DrawingView* view = scene->drawingView();
    // Items that ignore view transformations can be hit correctly only with the view's transform.
    const QTransform deviceTransform = view ? view->viewportTransform() : QTransform();
    const QList<QGraphicsItem*> candidates =
        scene->items(scenePos, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, deviceTransform);
    bool taken = false;
    for (QGraphicsItem* item : candidates) {
        auto* hover = dynamic_cast<HoverGraphics*>(item);
        if (!hover)
            continue;
        // Groups are passed over without using up the place of the topmost box; hoverables that
        // are not an ItemGraphics skip this branch and are added regardless.
        if (dynamic_cast<ItemGraphics*>(item)) {
            if (dynamic_cast<ItemGroupGraphics*>(item))
                continue;
            if (!taken) {
                taken = true;
                list.append(hover);
                continue;
            }
            // A lower box is hovered too where its top-right corner square peeks out.
            const QRectF bounds = item->boundingRect();
            // In the item's own coordinates: a box 100 wide at (0, 0) gives the square from x 95
            // to 100 and y 0 to 5.
            const QRectF corner(bounds.x() + bounds.width() - 5.0, bounds.y(), 5.0, 5.0);
            if (item->isSelected() || corner.contains(item->mapFromScene(scenePos)))
                list.append(hover);
            continue;
        }
        list.append(hover);
    }
    return list;
}

void HoverActor::updateHoverCursor(HoverGraphics* owner, const QCursor& cursor)
{
    if (owner && owner == mCursorOwner) {
        if (!(mCursor == cursor)) {
            mCursor = cursor;
            setCursor(mCursor);
        }
        return;
    }
    if (owner == mCursorOwner)
        return;
    mCursorOwner = owner;
    mCursor = cursor;
    if (owner)
        setCursor(mCursor);
    else
        unsetCursor();
}

bool HoverActor::updateHoverItems(const QList<HoverGraphics*>& items)
{
    const QSet<HoverGraphics*> before(mHoverItems.cbegin(), mHoverItems.cend());
    const QSet<HoverGraphics*> after(items.cbegin(), items.cend());
    bool again = false;
    for (HoverGraphics* left : before) {
        // isAlive looks up the address only, so an item deleted since the last calculation is
        // passed over without being touched.
        if (after.contains(left) || !HoverGraphics::isAlive(left))
            continue;
        bool changed = false;
        left->setHovering(false, &changed);
        again = again || changed;
    }
    for (HoverGraphics* entered : after) {
        if (before.contains(entered))
            continue;
        bool changed = false;
        entered->setHovering(true, &changed);
        again = again || changed;
    }
    // Stored after the calls: a reaction that reads hoverItems still sees the old list, and the
    // next pass compares with the new one.
    mHoverItems = items;
    return again;
}
