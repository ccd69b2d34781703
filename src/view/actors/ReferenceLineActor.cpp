#include "view/actors/ReferenceLineActor.h"

ReferenceLineActor::ReferenceLineActor(GraphicsScene* scene)
    : SceneActor(scene)
{
}

ReferenceLineActor::~ReferenceLineActor() = default;
