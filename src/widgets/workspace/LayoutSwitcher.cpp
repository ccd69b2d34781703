#include "widgets/workspace/LayoutSwitcher.h"

#include "model/project/Project.h"

LayoutSwitcher::LayoutSwitcher(Project* project, ThemePack::ThemePackElementType type, QWidget* parent)
    : QWidget(parent)
    , mProject(project)
    , mType(type)
{
    setObjectName(QStringLiteral("layoutSwitcher"));
}

LayoutSwitcher::~LayoutSwitcher() = default;
