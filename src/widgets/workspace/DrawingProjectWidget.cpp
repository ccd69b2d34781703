#include "widgets/workspace/DrawingProjectWidget.h"

DrawingProjectWidget::DrawingProjectWidget(Project* project, QWidget* parent)
    : ProjectWidget(project, parent)
{
}
