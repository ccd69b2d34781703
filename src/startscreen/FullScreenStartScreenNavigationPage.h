#pragma once

#include "startscreen/FullScreenStartScreenNavigationToolBar.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationPage.h"

#include <QPointer>

class QHBoxLayout;
class StartScreenWidget;

// A page of the start screen's stack with a tool bar at its foot: left and middle buttons hidden
// until a page shows them, the right one the forward button. The title bar's corner holds the
// cart button, or "Cancel" while a project is open behind the start screen.
class FullScreenStartScreenNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    FullScreenStartScreenNavigationPage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                        NavigationPage* previous = nullptr);

    StartScreenWidget* startScreenWidget() const { return mStartScreen.data(); }
    FullScreenStartScreenNavigationToolBar* toolBar() const { return mToolBar; }
    FlatImageButton* leftButton() const;
    HighlightButton* middleButton() const;
    HighlightArrowButton* rightButton() const;
    QHBoxLayout* extraLayout() const;

    QWidget* cornerWidget() const override;

public Q_SLOTS:
    virtual void onLeftButtonClicked();
    virtual void onRightButtonClicked();
    virtual void onMiddleButtonClicked();
    virtual void setRightButtonEnabled(bool enabled);

private:
    // The corner's "Cancel": ends the flow without result while something is open, else the
    // application closes once the user agrees.
    void cancelStartScreen() const;

    QPointer<StartScreenWidget> mStartScreen;
    FullScreenStartScreenNavigationToolBar* mToolBar = nullptr;
};
