#include "widgets/panels/MagnetPopoverWidget.h"

#include "model/project/Project.h"

MagnetPopoverWidget::MagnetPopoverWidget(Project* project, QWidget* parent)
    : TransparentWidget(parent)
    , mProject(project)
{
    setObjectName(QStringLiteral("magnetPopoverWidget"));
}

MagnetPopoverWidget::~MagnetPopoverWidget() = default;

void MagnetPopoverWidget::gridUpdateControlsFromProject()
{
    // The grid's controls come with the popover's panel; nothing to load into yet.
}
