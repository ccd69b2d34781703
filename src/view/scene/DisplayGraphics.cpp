/*
 * Keeps guarded pointers to a scene and its project, which read as null once those objects are
 * destroyed. The project is fetched only at construction.
 */
#include "view/scene/DisplayGraphics.h"

#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"

DisplayGraphics::DisplayGraphics(GraphicsScene* scene)
    : QGraphicsRectItem(nullptr)
    , mScene(scene)
    , mProject(scene ? scene->project() : nullptr)
{
}

DisplayGraphics::~DisplayGraphics() = default;

GraphicsScene* DisplayGraphics::graphicsScene() const
{
    return mScene;
}

Project* DisplayGraphics::project() const
{
    return mProject;
}
