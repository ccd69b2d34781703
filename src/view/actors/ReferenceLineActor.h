#pragma once

#include "view/actors/SceneActor.h"

// Shows the guide lines of the current sheet in the editor scene.
class ReferenceLineActor : public SceneActor
{
    Q_OBJECT

public:
    explicit ReferenceLineActor(GraphicsScene* scene);
    ~ReferenceLineActor() override;
};
