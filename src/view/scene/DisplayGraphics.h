#pragma once

#include <QGraphicsRectItem>
#include <QPointer>
#include <QSize>

class GraphicsScene;
class Project;

// Base of the editor scene's display roots: one per display mode plus the overlay roots. The
// drawing view tells the roots their size after each layout change.
class DisplayGraphics : public QGraphicsRectItem
{
public:
    explicit DisplayGraphics(GraphicsScene* scene);
    ~DisplayGraphics() override;

    // Sets the root's rectangle for the viewport and places its children.
    virtual void adjustGeometry(const QSize& viewportSize, const double& zoom) = 0;

    GraphicsScene* graphicsScene() const;
    Project* project() const;

private:
    QPointer<GraphicsScene> mScene;
    QPointer<Project> mProject;
};
