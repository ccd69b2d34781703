#pragma once

#include <QDialog>
#include <QPointer>

class Project;

// The order wizard: adds a project to the cart or shows the cart.
class CartDialog : public QDialog
{
    Q_OBJECT

public:
    enum Mode {
        AddProject = 0,
        OpenCart = 1
    };

    CartDialog(Project* project, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mMode; }
    Project* project() const { return mProject.data(); }
    // Whether the user asked for a new project on the way out.
    bool newProjectRequested() const { return false; }

private:
    QPointer<Project> mProject;
    Mode mMode = AddProject;
};
