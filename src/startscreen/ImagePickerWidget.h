#pragma once

#include "sources/LinkInformation.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QList>
#include <QPointer>

class AlbumContentGridNavigator;
class AlbumOverviewNavigator;
class AutoFillImageGridGraphicsNavigationPage;
class NavigationWidget;
class Project;
class StartScreenWidget;

// The two halves of the image picker: the photo sources and albums on the left, the chosen
// photos on the right. A cover lies over the left half once a photo print has its photos.
class ImagePickerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ImagePickerWidget(StartScreenWidget* startScreen, Project* project, NavigationWidget* outerNavigation,
                      QWidget* parent = nullptr);
    ~ImagePickerWidget() override;

    AutoFillImageGridGraphicsNavigationPage* autoFillPage() const { return mAutoFillPage; }
    NavigationWidget* navigationWidget() const { return mAlbumNavigation; }
    AlbumContentGridNavigator* contentGrid() const;
    AlbumOverviewNavigator* albumOverview() const { return mAlbumOverview; }
    void setSelectedImages(const QList<LinkInformation>& links);

Q_SIGNALS:
    void nextPage();

public Q_SLOTS:
    void onAddAllClicked();
    void onAlbumContentContentCountChanged(AlbumContentGridNavigator* grid);

private:
    QWidget* createCover();

    QPointer<Project> mProject;
    QPointer<AlbumContentGridNavigator> mCurrentContentGrid;
    AutoFillImageGridGraphicsNavigationPage* mAutoFillPage = nullptr;
    AlbumOverviewNavigator* mAlbumOverview = nullptr;
    NavigationWidget* mAlbumNavigation = nullptr;
};
