#pragma once

#include "view/actors/SceneActor.h"

// Works out which items lie under the mouse in the editor scene.
class HoverActor : public SceneActor
{
    Q_OBJECT

public:
    explicit HoverActor(GraphicsScene* scene);
    ~HoverActor() override;
};
