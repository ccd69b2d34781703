#include "view/dragdrop/DragDropActor.h"

DragDropActor::DragDropActor(GraphicsScene* scene, bool autoLayout)
    : SceneActor(scene)
    , mAutoLayout(autoLayout)
{
    setAcceptDrops(true);
}

DragDropActor::~DragDropActor() = default;
