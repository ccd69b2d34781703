#pragma once

#include "model/page/Item.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <memory>

// The editor scene of a project; the view switches the animation flag on as it is made.
struct Editor {
    std::unique_ptr<DrawingView> view;
    explicit Editor(Project* project)
        : view(std::make_unique<DrawingView>(project))
    {
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }
    ~Editor() { ApplicationClipboard::instance()->setAnimationIsRunning(false); }
    GraphicsScene* scene() const { return view->graphicsScene(); }
};

// The item's view in the scene, added to the scene when it stands alone.
inline ItemGraphics* viewOf(Item* item, GraphicsScene* scene)
{
    QGraphicsItem* graphics = item->graphicsItem(scene);
    auto* view = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    if (view && !view->scene())
        scene->addItem(view);
    return view;
}
