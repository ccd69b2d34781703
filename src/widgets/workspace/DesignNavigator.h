#pragma once

#include "widgets/toolkit/NavigationPage.h"

#include <QPointer>

class DesignGrid;
class NavigationWidget;
class Project;

// The page of the side bar's design tab: the design list as one grid.
class DesignNavigator : public NavigationPage
{
    Q_OBJECT

public:
    // The project is null for a theme pack; the page only keeps it.
    DesignNavigator(Project *project, NavigationWidget *stack);

    DesignGrid *grid() const { return mGrid; }
    Project *project() const { return mProject; }

public Q_SLOTS:
    QString title() const override;
    void fullyShown() override;

private:
    Project *mProject = nullptr;
    DesignGrid *mGrid = nullptr;
};
