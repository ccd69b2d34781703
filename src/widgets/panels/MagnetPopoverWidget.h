#pragma once

#include "widgets/toolkit/TransparentWidget.h"

#include <QPointer>

class Project;

// The magnetic-grid popover of a project, opened by the tool bar's grid button.
class MagnetPopoverWidget : public TransparentWidget
{
    Q_OBJECT

public:
    MagnetPopoverWidget(Project* project, QWidget* parent);
    ~MagnetPopoverWidget() override;

    // Loads the project's magnetic grid into the controls.
    void gridUpdateControlsFromProject();
    Project* project() const { return mProject; }

private:
    QPointer<Project> mProject;
};
