#include "widgets/workspace/ProjectSelector.h"

ProjectSelector::ProjectSelector(QWidget* parent)
    : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("ProjectSelector"));
}

void ProjectSelector::setParentWidget(QWidget* parent)
{
    if (parentWidget() == parent)
        return;
    // A new parent hides the widget; it keeps its own visibility across the move.
    const bool shown = !isHidden();
    setParent(parent);
    setVisible(shown);
}
