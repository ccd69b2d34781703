#pragma once

#include <QPointer>
#include <QVarLengthArray>

class GraphicsScene;
class QGraphicsItem;
class QGraphicsObject;

// Link from a model object (item or layer) to the graphics items that show it, one per scene.
// The provider does not own the graphics items; their scenes do.
class GraphicsProvider
{
public:
    GraphicsProvider();
    virtual ~GraphicsProvider();

    // The view of this object for a scene; a provider without a view kind of its own shows nothing.
    virtual QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene);

    // The view in that scene, created on first request (never in the editor scene off the main thread).
    QGraphicsItem* graphicsItem(GraphicsScene* scene);
    // The view already made for that scene, or null; never creates one.
    QGraphicsItem* existingGraphicsItem(GraphicsScene* scene) const;
    // The existing view in some living scene of that paint context, or null; never creates one.
    QGraphicsItem* existingGraphicsItemInContext(int paintContextType) const;
    // Forgets the entry of a view that is being destroyed.
    void removeGraphicsItem(QGraphicsItem* item);
    // Parents the child's views under this object's view in every scene that shows this object.
    void addChildItemToAllItems(GraphicsProvider* child);
    // Takes this object's views out of their scenes and deletes them through the event loop.
    void deleteGraphicsItems();

private:
    struct Entry {
        GraphicsScene* key = nullptr;
        QPointer<GraphicsScene> scene;
        QPointer<QGraphicsObject> item;
    };
    using Entries = QVarLengthArray<Entry, 1>;

    const Entry* findEntry(const GraphicsScene* scene) const;

    // Every model object has one, mostly with a single view: kept inline, the first view
    // allocates nothing. Entries go with their views, so a list stays short.
    Entries mGraphicsItems;
};
