#pragma once

#include "widgets/toolkit/NavigationPage.h"

class NavigationWidget;
class Project;

// The first page of the design tab's navigation stack.
class DesignNavigator : public NavigationPage
{
    Q_OBJECT

public:
    // The project is null for a theme pack.
    DesignNavigator(Project* project, NavigationWidget* stack);
    ~DesignNavigator() override;

    Project* project() const { return mProject; }

public Q_SLOTS:
    QString title() const override;
    void fullyShown() override;

private:
    Project* mProject = nullptr;
};
