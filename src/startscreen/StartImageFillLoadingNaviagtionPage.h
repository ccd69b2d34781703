#pragma once

#include "sources/LinkInformation.h"
#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include <QList>
#include <QPointer>

class Project;

// The first page of an image fill: busy while the photos the open project shows are gathered.
class StartImageFillLoadingNaviagtionPage : public FullScreenStartScreenNavigationPage
{
public:
    StartImageFillLoadingNaviagtionPage(StartScreenWidget* startScreen, Project* project, NavigationWidget* navigation,
                                        NavigationPage* previous = nullptr);
    ~StartImageFillLoadingNaviagtionPage() override;

    Project* project() const { return mProject.data(); }
    QList<LinkInformation> links() const { return mLinks; }

private:
    QPointer<Project> mProject;
    QList<LinkInformation> mLinks;
};
