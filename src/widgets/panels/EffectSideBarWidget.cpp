#include "widgets/panels/EffectSideBarWidget.h"

#include "model/page/ImageItem.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/SideBarToolBar.h"

EffectSideBarWidget::EffectSideBarWidget(DrawingProjectWidget* workspace, QWidget* parent)
    : ToolbarNavigationWidget(workspace, false, parent)
    , mImageNavigator(new NavigationWidget)
    , mDetailNavigator(new NavigationWidget)
{
    toolBar()->setButtonText(tr("Effect Options"), tr("Create Effect"), QString());
}

EffectSideBarWidget::~EffectSideBarWidget()
{
    // Unlike the document's pages these are ours; the host only gives back what it does not own.
    delete mImageNavigator;
    delete mDetailNavigator;
}

void EffectSideBarWidget::setEffectImageItem(ImageItem* item)
{
    mEffectImageItem = item;
}

void EffectSideBarWidget::refreshAll()
{
    ++mRefreshCount;
}

void EffectSideBarWidget::popToFirstPage(bool animated)
{
    mImageNavigator->returnToFirstPageInStack(animated);
    mDetailNavigator->returnToFirstPageInStack(animated);
}

NavigationWidget* EffectSideBarWidget::obtainImageNavigator() const
{
    return mImageNavigator;
}

NavigationWidget* EffectSideBarWidget::obtainDetailNavigator() const
{
    return mDetailNavigator;
}
