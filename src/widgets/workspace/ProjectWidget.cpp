/*
 * Stores the given project pointer for subclasses and callers.
 */
#include "widgets/workspace/ProjectWidget.h"

ProjectWidget::ProjectWidget(Project* project, QWidget* parent)
    : QWidget(parent)
    , mProject(project)
{
}
