#pragma once

#include "widgets/toolkit/NavigationPage.h"

class WizardNavigationToolBar;

// A page of the order and export wizards: a navigation page with a tool bar at its bottom whose
// next button calls onNextButtonClicked(). Derived pages insert their content above the bar, at
// index 0 of the content layout.
class WizardNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    explicit WizardNavigationPage(NavigationWidget* stack, NavigationPage* previous = nullptr);
    ~WizardNavigationPage() override;

    WizardNavigationToolBar* toolBar = nullptr;

protected Q_SLOTS:
    // Nothing here: a page that does not override it ignores its next button.
    void onNextButtonClicked() override;
};
