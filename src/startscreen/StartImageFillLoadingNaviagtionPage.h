#pragma once

#include "sources/LinkInformation.h"
#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include <QHash>
#include <QList>
#include <QPointer>

class AutoScrollGraphicsView;
class Project;
class ProgressIndicator;
class QGraphicsScene;

// The first page of an image fill: busy while the photos the open project shows are gathered in
// page order, then the image picker with them chosen.
class StartImageFillLoadingNaviagtionPage : public FullScreenStartScreenNavigationPage
{
public:
    // Where a photo is first used: its item's sheet index and stacking value.
    struct Place {
        int sheetIndex = 0;
        int zValue = 0;
    };

    StartImageFillLoadingNaviagtionPage(StartScreenWidget* startScreen, Project* project, NavigationWidget* navigation,
                                        NavigationPage* previous = nullptr);
    ~StartImageFillLoadingNaviagtionPage() override;

    Project* project() const { return mProject.data(); }
    QList<LinkInformation> links() const { return mLinks; }
    AutoScrollGraphicsView* view() const { return mView; }
    ProgressIndicator* progressIndicator() const { return mIndicator; }

    void startAsyncLoad();

    // The links shown in the project (their id or their address's text is a used id), ordered by where
    // they are first used; equal places keep the links' order.
    static QList<LinkInformation> usedLinksInPageOrder(const QList<LinkInformation>& links,
                                                       const QHash<QString, Place>& usedPlaces);
    // The used ids of the project's photo boxes with content, each with its first item's place.
    // GUI thread only.
    static QHash<QString, Place> usedPlaces(Project* project);

private:
    QPointer<Project> mProject;
    QList<LinkInformation> mLinks;
    AutoScrollGraphicsView* mView = nullptr;
    QGraphicsScene* mScene = nullptr;
    ProgressIndicator* mIndicator = nullptr;
};
