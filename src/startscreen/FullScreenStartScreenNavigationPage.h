#pragma once

#include "widgets/toolkit/NavigationPage.h"

#include <QPointer>

class FlatImageButton;
class StartScreenWidget;

// A page of the start screen's stack with a tool bar of three buttons at its foot: left and
// middle hidden until a page shows them, right the forward button.
class FullScreenStartScreenNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    FullScreenStartScreenNavigationPage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                        NavigationPage* previous = nullptr);

    StartScreenWidget* startScreenWidget() const { return mStartScreen.data(); }
    QWidget* toolBar() const { return mToolBar; }
    FlatImageButton* leftButton() const { return mLeftButton; }
    FlatImageButton* middleButton() const { return mMiddleButton; }
    FlatImageButton* rightButton() const { return mRightButton; }

public Q_SLOTS:
    virtual void onLeftButtonClicked();
    virtual void onMiddleButtonClicked();
    virtual void onRightButtonClicked();

private:
    QPointer<StartScreenWidget> mStartScreen;
    QWidget* mToolBar = nullptr;
    FlatImageButton* mLeftButton = nullptr;
    FlatImageButton* mMiddleButton = nullptr;
    FlatImageButton* mRightButton = nullptr;
};
