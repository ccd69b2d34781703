/*
 * Gives the page its object name and translated title, and passes the notice that it is fully
 * shown on to NavigationPage.
 */
#include "widgets/workspace/DesignNavigator.h"

#include "widgets/toolkit/NavigationWidget.h"

DesignNavigator::DesignNavigator(Project* project, NavigationWidget* stack)
    : NavigationPage(stack)
    , mProject(project)
{
    setObjectName(QStringLiteral("DesignNavigator"));
}

DesignNavigator::~DesignNavigator() = default;

QString DesignNavigator::title() const
{
    return tr("Design");
}

void DesignNavigator::fullyShown()
{
    NavigationPage::fullyShown();
}
