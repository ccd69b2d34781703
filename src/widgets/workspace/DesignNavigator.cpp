#include "widgets/workspace/DesignNavigator.h"

#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DesignGrid.h"

#include <QVBoxLayout>

DesignNavigator::DesignNavigator(Project *project, NavigationWidget *stack)
    : NavigationPage(stack, nullptr)
    , mProject(project)
{
    auto *layout = new QVBoxLayout();
    // Room on the right for the side bar's scroll bar.
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(0);
    mGrid = new DesignGrid(this);
    layout->addWidget(mGrid);
    mContentLayout->addLayout(layout);
}

QString DesignNavigator::title() const
{
    return tr("Design");
}

void DesignNavigator::fullyShown()
{
    NavigationPage::fullyShown();
}
