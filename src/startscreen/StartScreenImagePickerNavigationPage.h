#pragma once

#include "sources/LinkInformation.h"
#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include <QList>
#include <QPointer>

class ImagePickerWidget;
class Project;
class QLabel;

// The start-screen page on which the photos of an automatic filling are chosen. In an image
// fill it hands the list back; otherwise "Apply" goes on to the filling itself.
class StartScreenImagePickerNavigationPage : public FullScreenStartScreenNavigationPage
{
    Q_OBJECT

public:
    StartScreenImagePickerNavigationPage(StartScreenWidget* startScreen, Project* project,
                                         NavigationWidget* navigation, NavigationPage* previous,
                                         const QList<LinkInformation>& preselection);
    ~StartScreenImagePickerNavigationPage() override;

    ImagePickerWidget* picker() const { return mPicker; }
    Project* project() const { return mProject.data(); }
    QLabel* imagesLabel() const { return mImagesLabel; }

    // Deletes a project once no job works on it any more.
    static void discardProject(Project* project);

    QString title() const override;
    void prepareForShow() override;
    void prepareForHide() override;
    bool backButtonEnabled() const override;
    void fullyShown() override;
    bool allowsPop() const override;

public Q_SLOTS:
    void onSelectedSizeChanged();
    void nextPage();

private:
    bool isImageFill() const;
    void pushAutoFillPage();

    ImagePickerWidget* mPicker = nullptr;
    QPointer<Project> mProject;
    QLabel* mImagesLabel = nullptr;
    // The start screen forgets its result when it cleans up; this does not.
    bool mHandedOver = false;
};
