#pragma once

#include "view/actors/SceneActor.h"

// The drop target of the editor scene. The scene has one for each automatic-layout state and
// shows the one that matches the project.
class DragDropActor : public SceneActor
{
    Q_OBJECT

public:
    DragDropActor(GraphicsScene* scene, bool autoLayout);
    ~DragDropActor() override;

    bool autoLayout() const { return mAutoLayout; }

private:
    bool mAutoLayout = false;
};
