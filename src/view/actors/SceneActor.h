#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointer>

class GraphicsScene;

// Base of the actors that cover the whole editor scene (drops, hover, reference lines), so that
// scene-wide events at any position on the canvas reach them.
class SceneActor : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    explicit SceneActor(GraphicsScene* scene);
    ~SceneActor() override;

    GraphicsScene* graphicsScene() const;

private:
    QPointer<GraphicsScene> mScene;
};
