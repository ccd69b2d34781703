/*
 * Gives scene actors a fixed, very large rectangle without contents of its own and a guarded
 * pointer to their scene.
 */
#include "view/actors/SceneActor.h"

#include "view/scene/GraphicsScene.h"

SceneActor::SceneActor(GraphicsScene* scene)
    : QObject(nullptr)
    , QGraphicsRectItem(-10000.0, -10000.0, 100000.0, 100000.0, nullptr)
    , mScene(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

SceneActor::~SceneActor() = default;

GraphicsScene* SceneActor::graphicsScene() const
{
    return mScene;
}
