#pragma once

class GraphicsScene;
class QGraphicsItem;

// Link from a model object (item or layer) to the graphics items that show it, one per scene.
class GraphicsProvider
{
public:
    GraphicsProvider();
    virtual ~GraphicsProvider();

    // The view of this object for a scene; a provider without a view kind of its own shows nothing.
    virtual QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene);
};
