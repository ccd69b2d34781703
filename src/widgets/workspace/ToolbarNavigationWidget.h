#pragma once

#include "app/DataTypes.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/SideBarToolBarDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DrawingProjectWidget;
class ItemGraphics;
class QStackedWidget;
class SideBarToolBar;
class ToolbarCartWidget;

// A side-bar host: a stack of navigation pages above a bar of tabs. The pages belong to the
// document manager or the workspace; the host only shows them and gives them back when it goes.
class ToolbarNavigationWidget : public QWidget, public SideBarToolBarDelegate
{
    Q_OBJECT

public:
    ToolbarNavigationWidget(DrawingProjectWidget* workspace, bool withCart, QWidget* parent = nullptr);
    ~ToolbarNavigationWidget() override;

    // Takes the pages now on offer into the stack and opens the tab.
    void setup(DataTypes::ActivatedTab tab);
    // The automatic tab switch for a new selection of the editor scene.
    void onSceneSelectionChanged(const QList<ItemGraphics*>& views);

    DrawingProjectWidget* workspace() const { return mWorkspace; }
    SideBarToolBar* toolBar() const { return mToolBar; }
    QStackedWidget* pageStack() const { return mPageStack; }
    // Null unless the host was made with the cart.
    ToolbarCartWidget* cartWidget() const { return mCartWidget; }
    NavigationWidget* imagePage() const { return mImagePage; }
    NavigationWidget* detailPage() const { return mDetailPage; }
    NavigationWidget* backgroundPage() const { return mBackgroundPage; }

public Q_SLOTS:
    bool toolbarSwitchAllowed(DataTypes::ActivatedTab tab) const override;
    virtual void navigatorActivated(NavigationWidget* navigator);
    virtual bool beforeNavigatorActivated(DataTypes::ActivatedTab tab);
    virtual NavigationWidget* obtainImageNavigator() const = 0;
    virtual NavigationWidget* obtainDetailNavigator() const = 0;
    virtual NavigationWidget* obtainBackgroundNavigator() const;

    void onToolBarActivatedButtonChanged(DataTypes::ActivatedTab tab);

private:
    // Puts the page into the stack under the name; a page held before in that place and still
    // in the stack is given back first.
    void takePage(QPointer<NavigationWidget>& slot, NavigationWidget* page, const char* objectName);
    void releasePage(NavigationWidget* page);
    // Shows the page when it is in this host's stack.
    void showPage(NavigationWidget* page);
    void switchTo(DataTypes::ActivatedTab tab);

    DrawingProjectWidget* mWorkspace = nullptr;
    QStackedWidget* mPageStack = nullptr;
    QPointer<NavigationWidget> mImagePage;
    QPointer<NavigationWidget> mDetailPage;
    QPointer<NavigationWidget> mBackgroundPage;
    SideBarToolBar* mToolBar = nullptr;
    ToolbarCartWidget* mCartWidget = nullptr;
};
