#include "widgets/workspace/ProjectSelector.h"

ProjectSelector::ProjectSelector(QWidget* parent)
    : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("ProjectSelector"));
}
