#include "view/actors/HoverActor.h"

HoverActor::HoverActor(GraphicsScene* scene)
    : SceneActor(scene)
{
    setAcceptHoverEvents(true);
}

HoverActor::~HoverActor() = default;
