#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "model/page/ImageItem.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/EffectSideBarWidget.h"
#include "widgets/toolkit/PixelWidget.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/SideBarToolBar.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

DrawingProjectWidgetSideBar::DrawingProjectWidgetSideBar(DrawingProjectWidget* workspace)
    : StyleAbleWidget(workspace)
    , mWorkspace(workspace)
    , mLeftBorder(new PixelWidget(Qt::Vertical, this))
    , mHostStack(new QStackedWidget(this))
{
    mLeftBorder->setObjectName(QStringLiteral("sideBarLeftBorder"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(mLeftBorder);
    row->addWidget(mHostStack, 1);
    setCustomWidth(ApplicationDefault::sideBarWidth());
}

DrawingProjectWidgetSideBar::~DrawingProjectWidgetSideBar() = default;

void DrawingProjectWidgetSideBar::setCustomWidth(double width)
{
    mCustomWidth = std::max(0.0, width);
    setFixedWidth(int(std::lround(mCustomWidth)));
}

void DrawingProjectWidgetSideBar::setup()
{
    const bool firstSetup = !mDocumentSideBar;
    if (firstSetup) {
        mDocumentSideBar = new DocumentSideBarWidget(mWorkspace, mHostStack);
        SideBarToolBar* tabs = mDocumentSideBar->toolBar();
        tabs->setDesignToolTip(tr("show design"));
        tabs->setImageToolTip(tr("show my photos"));
        tabs->setDetailToolTip(tr("show product details"));
        // Most workspaces never edit effects: that host is made when it is first asked for. Its
        // tool tips are worded now, as the document host's are, and the tab requests that its
        // own tab bar would have followed since are noted.
        mEffectImageToolTip = tr("use preset effects");
        mEffectDetailToolTip = tr("create own effects");
        if (DocumentManager::isInitialized())
            mTabRequests = connect(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested,
                                   this, &DrawingProjectWidgetSideBar::noteTabRequest);
    }
    mRequestedTab.reset();
    mRequestedPageTab.reset();
    if (mEffectSideBar)
        mEffectSideBar->setup(DataTypes::TabImages);
    mDocumentSideBar->setup(DataTypes::TabImages);
    // Into the stack once set up: showing it there polishes it, and by then its tab bar knows
    // whether it has a design page to make a tab for.
    if (firstSetup)
        mHostStack->addWidget(mDocumentSideBar);
}

void DrawingProjectWidgetSideBar::noteTabRequest(DataTypes::ActivatedTab tab)
{
    mRequestedTab = tab;
    if (tab != DataTypes::TabDesign)
        mRequestedPageTab = tab;
}

EffectSideBarWidget* DrawingProjectWidgetSideBar::effectSideBar() const
{
    // Both hosts come with the first activation.
    if (!mEffectSideBar && mDocumentSideBar)
        return const_cast<DrawingProjectWidgetSideBar*>(this)->makeEffectSideBar();
    return mEffectSideBar;
}

EffectSideBarWidget* DrawingProjectWidgetSideBar::makeEffectSideBar()
{
    mEffectSideBar = new EffectSideBarWidget(mWorkspace, mHostStack);
    SideBarToolBar* tabs = mEffectSideBar->toolBar();
    tabs->setImageToolTip(mEffectImageToolTip);
    tabs->setDetailToolTip(mEffectDetailToolTip);
    connect(mEffectSideBar, &EffectSideBarWidget::applyEffect, this, &DrawingProjectWidgetSideBar::applyEffect);
    mHostStack->addWidget(mEffectSideBar);
    mEffectSideBar->setup(DataTypes::TabImages);
    // The requests since the activation, as its tab bar would have taken them: the page of the
    // last request that turns one, then the last tab.
    if (mRequestedPageTab)
        tabs->onChangeRequested(*mRequestedPageTab);
    if (mRequestedTab)
        tabs->onChangeRequested(*mRequestedTab);
    mRequestedTab.reset();
    mRequestedPageTab.reset();
    disconnect(mTabRequests);
    return mEffectSideBar;
}

void DrawingProjectWidgetSideBar::displayChanged()
{
    GraphicsScene* scene = mWorkspace ? mWorkspace->graphicsScene() : nullptr;
    if (scene && scene->displayMode() == DisplayModeEffect) {
        if (EffectSideBarWidget* effects = effectSideBar()) {
            mHostStack->setCurrentWidget(effects);
            effects->refreshAll();
        }
    } else if (mDocumentSideBar) {
        mHostStack->setCurrentWidget(mDocumentSideBar);
    }
}

void DrawingProjectWidgetSideBar::setActiveButton(DataTypes::ActivatedTab tab)
{
    if (auto* host = qobject_cast<ToolbarNavigationWidget*>(mHostStack->currentWidget()))
        host->toolBar()->setActiveButton(tab);
}

DataTypes::ActivatedTab DrawingProjectWidgetSideBar::activeButton() const
{
    if (auto* host = qobject_cast<ToolbarNavigationWidget*>(mHostStack->currentWidget()))
        return host->toolBar()->activeButton();
    return DataTypes::TabDetails;
}

void DrawingProjectWidgetSideBar::setEffectImageItem(ImageItem* item)
{
    if (EffectSideBarWidget* effects = effectSideBar())
        effects->setEffectImageItem(item);
}

ImageItem* DrawingProjectWidgetSideBar::effectImageItem() const
{
    // A host not made yet was given no box.
    return mEffectSideBar ? mEffectSideBar->effectImageItem() : nullptr;
}
