#pragma once

#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include <QPointer>

class AutoFillWidget;
class Project;

// The last page of a project made with automatic filling: fills it at once and ends the start
// screen with it; after a cancel the way leads back to the product selection.
class StartScreenAutoFillPage : public FullScreenStartScreenNavigationPage
{
    Q_OBJECT

public:
    StartScreenAutoFillPage(StartScreenWidget* startScreen, Project* project, NavigationWidget* navigation,
                            NavigationPage* previous = nullptr);
    ~StartScreenAutoFillPage() override;

    AutoFillWidget* autoFillWidget() const { return mAutoFillWidget; }
    Project* project() const { return mProject.data(); }

    QString title() const override;
    void prepareForShow() override;
    void prepareForHide() override;
    QWidget* cornerWidget() const override;
    bool backButtonEnabled() const override;

Q_SIGNALS:
    // The filled project went to the start screen's caller, which owns it from now on.
    void projectHandedOver(Project* project);

public Q_SLOTS:
    void onRightButtonClicked() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFinished(bool success, bool wasCancelled);

    AutoFillWidget* mAutoFillWidget = nullptr;
    QPointer<Project> mProject;
};
