#pragma once

#include <QWidget>

class DrawingView;
class GraphicsScene;
class ItemClipboardWidget;
class Project;

// Base of the workspace widget of one open project.
class ProjectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectWidget(Project* project, QWidget* parent = nullptr);

    // The project shown; not owned.
    Project* project() const { return mProject; }
    // The workspace's editor scene and its view.
    virtual GraphicsScene* graphicsScene() const = 0;
    virtual DrawingView* drawingView() const = 0;
    // Wires the workspace to its project and hosts the item clipboard while it is active.
    virtual void setActive(ItemClipboardWidget* clipboard) = 0;

private:
    Project* mProject = nullptr;
};
