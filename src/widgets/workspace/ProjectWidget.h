#pragma once

#include <QWidget>

class Project;

// Base of the workspace widget of one open project.
class ProjectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectWidget(Project* project, QWidget* parent = nullptr);

    // The project shown; not owned.
    Project* project() const { return mProject; }

private:
    Project* mProject = nullptr;
};
