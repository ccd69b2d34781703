/*
 * Hosts borrowed navigation pages in a stack above a tab bar and keeps the shown page in step with
 * the active tab. setup() gets the pages from the obtain methods, two of which are pure virtual,
 * so it has to be called after construction. Tab changes, whether they start at the bar or with a
 * scene selection, end in onToolBarActivatedButtonChanged(), which turns the stack and reports a
 * new current page to navigatorActivated(). A page may move to another host in the meantime, so
 * showing and releasing both check that it is still in this stack.
 */
#include "widgets/workspace/ToolbarNavigationWidget.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/page/Item.h"
#include "model/themepacks/ThemePackManager.h"
#include "view/dragdrop/DragManager.h"
#include "view/items/ItemGraphics.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/ToolbarCartWidget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstring>

ToolbarNavigationWidget::ToolbarNavigationWidget(DrawingProjectWidget* workspace, bool withCart, QWidget* parent)
    : QWidget(parent)
    , mWorkspace(workspace)
    , mPageStack(new QStackedWidget(this))
    , mToolBar(new SideBarToolBar(true, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (withCart) {
        mCartWidget = new ToolbarCartWidget(this);
        column->addWidget(mCartWidget);
    }
    column->addWidget(mPageStack, 1);
    column->addWidget(mToolBar);

    mToolBar->setDelegate(this);
    connect(mToolBar, &SideBarToolBar::activeButtonChanged, this,
            &ToolbarNavigationWidget::onToolBarActivatedButtonChanged);
}

ToolbarNavigationWidget::~ToolbarNavigationWidget()
{
    // The tab bar dies after this body; it must not ask a half-destroyed delegate.
    mToolBar->setDelegate(nullptr);
    // The stack is a child widget and is deleted after this body, along with whatever is still
    // parented to it, so the borrowed pages have to leave before that.
    releasePage(mImagePage);
    releasePage(mDetailPage);
    releasePage(mBackgroundPage);
}

void ToolbarNavigationWidget::releasePage(NavigationWidget* page)
{
    // A shared page that has moved on to another host stays where it is.
    if (!page || page->parentWidget() != mPageStack)
        return;
    // removeWidget() takes the page out of the stack but leaves the stack as its parent; clearing
    // the parent is what ends the stack's hold on its lifetime.
    mPageStack->removeWidget(page);
    page->setParent(nullptr);
}

void ToolbarNavigationWidget::takePage(QPointer<NavigationWidget>& slot, NavigationWidget* page,
                                       const char* objectName)
{
    // This runs for a null page too: the old page is given back and the slot ends up empty.
    if (slot && slot != page)
        releasePage(slot);
    slot = page;
    if (!page)
        return;
    page->setObjectName(QString::fromLatin1(objectName));
    // A page already in place is not added again, so setup() can be repeated; one that now sits in
    // another host is reparented to this stack.
    if (page->parentWidget() != mPageStack || mPageStack->indexOf(page) < 0)
        mPageStack->addWidget(page);
}

void ToolbarNavigationWidget::setup(DataTypes::ActivatedTab tab)
{
    takePage(mImagePage, obtainImageNavigator(), "sideBarImagePage");
    // A detail page is asked for only while the slot is empty, unlike the other two, which are
    // fetched anew on each setup().
    if (!mDetailPage) {
        if (NavigationWidget* detail = obtainDetailNavigator())
            takePage(mDetailPage, detail, "sideBarDetailPage");
    }
    takePage(mBackgroundPage, obtainBackgroundNavigator(), "sideBarBackgroundPage");
    mToolBar->setHasDesign(mBackgroundPage != nullptr);
    mToolBar->setActiveButton(tab);
    // If the bar was already on this tab, it may report no change, yet the pages just taken still
    // need showing. If it did report one, this second call finds the page current and does not
    // notify navigatorActivated() again.
    onToolBarActivatedButtonChanged(tab);
}

void ToolbarNavigationWidget::showPage(NavigationWidget* page)
{
    if (page && mPageStack->indexOf(page) >= 0)
        mPageStack->setCurrentWidget(page);
}

void ToolbarNavigationWidget::onToolBarActivatedButtonChanged(DataTypes::ActivatedTab tab)
{
    QWidget* before = mPageStack->currentWidget();
    switch (tab) {
    case DataTypes::TabDesign:
        if (mBackgroundPage) {
            showPage(mBackgroundPage);
            // Emitted on the manager's behalf each time the tab is opened, even if the page was
            // already showing.
            Q_EMIT ThemePackManager::instance()->themePackDefinitionsChanged();
        }
        break;
    case DataTypes::TabImages:
        showPage(mImagePage);
        break;
    case DataTypes::TabDetails:
        showPage(mDetailPage);
        break;
    }
    QWidget* now = mPageStack->currentWidget();
    // Pages are compared, not tabs: a tab without a page leaves the old one current, and then
    // nothing is reported.
    if (now != before) {
        if (auto* navigator = qobject_cast<NavigationWidget*>(now))
            navigatorActivated(navigator);
    }
    GuiBase::repolish(this);
}

void ToolbarNavigationWidget::switchTo(DataTypes::ActivatedTab tab)
{
    // The tab bar turns the page itself when its tab changes; asking both would turn it twice.
    if (mToolBar->activeButton() != tab)
        mToolBar->setActiveButton(tab);
    else
        onToolBarActivatedButtonChanged(tab);
}

void ToolbarNavigationWidget::onSceneSelectionChanged(const QList<ItemGraphics*>& views)
{
    if (!UserDefault::automaticSidebarSwitch())
        return;
    // Here every selection change picks a tab: an empty selection opens Design, anything else
    // Details.
    if (ApplicationDefault::isThemePackVersion()) {
        switchTo(views.isEmpty() ? DataTypes::TabDesign : DataTypes::TabDetails);
        return;
    }
    // In the other versions the switch goes only to Details and only for a single item; clearing
    // the selection or selecting several items keeps the tab.
    if (views.size() != 1 || !views.first())
        return;
    Item* item = views.first()->item();
    if (!item)
        return;
    // Exact class names: subclasses of these boxes keep the tab.
    const char* name = item->metaObject()->className();
    bool details = false;
    // An image box without content keeps the tab, and so does a filled one while a drag is under
    // way.
    if (std::strcmp(name, "ImageItem") == 0)
        details = item->hasContent() && !DragManager::instance()->currentDrag();
    else
        for (const char* kind : {"TextItem", "EmbossingTextItem", "SpineTextItem", "LineItem"})
            details = details || std::strcmp(name, kind) == 0;
    if (details)
        switchTo(DataTypes::TabDetails);
}

bool ToolbarNavigationWidget::toolbarSwitchAllowed(DataTypes::ActivatedTab) const
{
    return true;
}

void ToolbarNavigationWidget::navigatorActivated(NavigationWidget*)
{
}

bool ToolbarNavigationWidget::beforeNavigatorActivated(DataTypes::ActivatedTab)
{
    return true;
}

// Without an override there is no background page: setup() reports no design to the bar, and
// TabDesign leaves the shown page as it is.
NavigationWidget* ToolbarNavigationWidget::obtainBackgroundNavigator() const
{
    return nullptr;
}
