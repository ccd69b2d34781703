#pragma once

#include "widgets/workspace/ProjectWidget.h"

// The editing workspace of one project.
class DrawingProjectWidget : public ProjectWidget
{
    Q_OBJECT

public:
    DrawingProjectWidget(Project* project, QWidget* parent);
};
