#include "view/scene/GraphicsProvider.h"

#include "view/scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QThread>

GraphicsProvider::GraphicsProvider() = default;

GraphicsProvider::~GraphicsProvider() = default;

QGraphicsItem* GraphicsProvider::createGraphicsItemForScene(GraphicsScene* scene)
{
    return nullptr;
}

QGraphicsItem* GraphicsProvider::graphicsItem(GraphicsScene* scene)
{
    if (!scene)
        return nullptr;
    auto found = mGraphicsItems.find(scene);
    // A dead scene's address may be reused by a new scene: its entry no longer counts.
    if (found != mGraphicsItems.end() && found->scene)
        return found->item.data();
    const QCoreApplication* application = QCoreApplication::instance();
    const bool onMainThread = application && QThread::currentThread() == application->thread();
    if (!onMainThread && scene->paintContextType() == PaintContextEditor)
        return nullptr;
    QGraphicsItem* created = createGraphicsItemForScene(scene);
    // Views of providers are graphics objects, so that a guarded pointer sees them go.
    QGraphicsObject* object = created ? created->toGraphicsObject() : nullptr;
    mGraphicsItems.insert(scene, Entry{QPointer<GraphicsScene>(scene), QPointer<QGraphicsObject>(object)});
    return object;
}

QGraphicsItem* GraphicsProvider::existingGraphicsItemInContext(int paintContextType) const
{
    for (const Entry& entry : mGraphicsItems) {
        if (entry.scene && entry.item && entry.scene->paintContextType() == paintContextType)
            return entry.item.data();
    }
    return nullptr;
}

void GraphicsProvider::removeGraphicsItem(QGraphicsItem* item)
{
    if (!item)
        return;
    for (auto entry = mGraphicsItems.begin(); entry != mGraphicsItems.end(); ++entry) {
        if (entry->item.data() == item->toGraphicsObject()) {
            mGraphicsItems.erase(entry);
            return;
        }
    }
}

void GraphicsProvider::addChildItemToAllItems(GraphicsProvider* child)
{
    if (!child)
        return;
    const QHash<GraphicsScene*, Entry> entries = mGraphicsItems;
    for (const Entry& entry : entries) {
        if (!entry.scene || !entry.item)
            continue;
        if (QGraphicsItem* childItem = child->graphicsItem(entry.scene))
            childItem->setParentItem(entry.item);
    }
}

void GraphicsProvider::deleteGraphicsItems()
{
    const QHash<GraphicsScene*, Entry> entries = mGraphicsItems;
    mGraphicsItems.clear();
    for (const Entry& entry : entries) {
        QGraphicsObject* item = entry.item;
        if (!item)
            continue;
        item->setFlag(QGraphicsItem::ItemHasNoContents, true);
        item->setParentItem(nullptr);
        if (entry.scene && item->scene() == entry.scene)
            entry.scene->removeItem(item);
        item->deleteLater();
    }
}

QGraphicsItem* GraphicsProvider::existingGraphicsItem(GraphicsScene* scene) const
{
    const auto found = mGraphicsItems.constFind(scene);
    if (found == mGraphicsItems.constEnd() || !found->scene)
        return nullptr;
    return found->item.data();
}
