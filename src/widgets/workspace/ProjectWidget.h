#pragma once

#include <QWidget>

class GraphicsScene;
class Project;

// Base of the workspace widget of one open project.
class ProjectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectWidget(Project* project, QWidget* parent = nullptr);

    // The project shown; not owned.
    Project* project() const { return mProject; }
    // The workspace's editor scene, or null.
    virtual GraphicsScene* graphicsScene() const { return nullptr; }

private:
    Project* mProject = nullptr;
};
