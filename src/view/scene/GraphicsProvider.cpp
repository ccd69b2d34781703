/*
 * Maps each scene to the graphics item that shows this model object there. graphicsItem() looks
 * the scene up and makes the view on first demand through createGraphicsItemForScene(). Guarded
 * pointers tell living scenes and views from dead ones, and the loops that call into other code
 * run on a copy of the list.
 */
#include "view/scene/GraphicsProvider.h"

#include "view/scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QThread>

#include <utility>

GraphicsProvider::GraphicsProvider() = default;

GraphicsProvider::~GraphicsProvider() = default;

QGraphicsItem* GraphicsProvider::createGraphicsItemForScene(GraphicsScene* scene)
{
    return nullptr;
}

// Matches by address alone, so the entry may belong to a dead scene; whoever wants its view checks
// entry.scene first.
const GraphicsProvider::Entry* GraphicsProvider::findEntry(const GraphicsScene* scene) const
{
    for (const Entry& entry : mGraphicsItems) {
        if (entry.key == scene)
            return &entry;
    }
    return nullptr;
}

QGraphicsItem* GraphicsProvider::graphicsItem(GraphicsScene* scene)
{
    if (!scene)
        return nullptr;
    // An entry with a living scene answers even when its view is null, so a provider that made
    // nothing is not asked again.
    const Entry* found = findEntry(scene);
    // A dead scene's address may be reused by a new scene: its entry no longer counts.
    if (found && found->scene)
        return found->item.data();
    const QCoreApplication* application = QCoreApplication::instance();
    const bool onMainThread = application && QThread::currentThread() == application->thread();
    if (!onMainThread && scene->paintContextType() == PaintContextEditor)
        return nullptr;
    QGraphicsItem* created = createGraphicsItemForScene(scene);
    // Views of providers are graphics objects, so that a guarded pointer sees them go.
    QGraphicsObject* object = created ? created->toGraphicsObject() : nullptr;
    Entry made{scene, QPointer<GraphicsScene>(scene), QPointer<QGraphicsObject>(object)};
    // Making the view may have added an entry for this scene already: the last one counts.
    if (Entry* stale = const_cast<Entry*>(findEntry(scene)))
        *stale = std::move(made);
    else
        mGraphicsItems.append(std::move(made));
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
            // Stops here because erasing invalidates the iterator.
            return;
        }
    }
}

void GraphicsProvider::addChildItemToAllItems(GraphicsProvider* child)
{
    if (!child)
        return;
    // A copy, since creating and parenting views may run code that changes this list.
    const Entries entries = mGraphicsItems;
    for (const Entry& entry : entries) {
        if (!entry.scene || !entry.item)
            continue;
        if (QGraphicsItem* childItem = child->graphicsItem(entry.scene))
            childItem->setParentItem(entry.item);
    }
}

void GraphicsProvider::deleteGraphicsItems()
{
    // The member is emptied first, so code called back while the views are taken out finds none
    // that is about to die.
    const Entries entries = mGraphicsItems;
    mGraphicsItems.clear();
    for (const Entry& entry : entries) {
        QGraphicsObject* item = entry.item;
        if (!item)
            continue;
        item->setFlag(QGraphicsItem::ItemHasNoContents, true);
        item->setParentItem(nullptr);
        if (entry.scene && item->scene() == entry.scene)
            entry.scene->removeItem(item);
        // Deletion waits for the event loop, so a view may trigger this from one of its own
        // handlers.
        item->deleteLater();
    }
}

QGraphicsItem* GraphicsProvider::existingGraphicsItem(GraphicsScene* scene) const
{
    const Entry* found = findEntry(scene);
    if (!found || !found->scene)
        return nullptr;
    return found->item.data();
}
