#pragma once

#include "view/actors/SceneActor.h"

class QGraphicsSceneDragDropEvent;

// The drop target of the editor scene. The scene has one for each automatic-layout state and
// shows the one that matches the project.
class DragDropActor : public SceneActor
{
    Q_OBJECT

public:
    DragDropActor(GraphicsScene* scene, bool autoLayout);
    ~DragDropActor() override;

    bool autoLayout() const { return mAutoLayout; }

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    bool acceptsReferenceLineMove(QGraphicsSceneDragDropEvent* event) const;

    bool mAutoLayout = false;
};
