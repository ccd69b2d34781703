#include "widgets/panels/EffectSideBarWidget.h"

#include "model/page/ImageItem.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/panels/EffectListNavigationPage.h"
#include "widgets/panels/EffectPresetsNavigationPage.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/SideBarToolBar.h"

#include <QMessageBox>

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

void EffectSideBarWidget::makePages() const
{
    // Most workspaces never open the editor: its pages are made when it first needs them.
    if (mPagesMade)
        return;
    mPagesMade = true;
    auto* self = const_cast<EffectSideBarWidget*>(this);
    mEffectList = new EffectListNavigationPage(workspace(), mDetailNavigator);
    connect(mEffectList, &EffectListNavigationPage::applyEffect, self, &EffectSideBarWidget::applyEffect);
    mDetailNavigator->push(mEffectList, false);

    mPresets = new EffectPresetsNavigationPage(workspace(), mImageNavigator);
    mImageNavigator->push(mPresets, false);
    // The page starts over on every box it is given: the last one given is what it would show.
    if (mEffectImageItemGiven)
        mPresets->setEffectImageItem(mEffectImageItem);
}

EffectListNavigationPage* EffectSideBarWidget::effectListPage() const
{
    makePages();
    return mEffectList.data();
}

EffectPresetsNavigationPage* EffectSideBarWidget::presetsPage() const
{
    makePages();
    return mPresets.data();
}

void EffectSideBarWidget::setEffectImageItem(ImageItem* item)
{
    mEffectImageItem = item;
    mEffectImageItemGiven = true;
    if (item || mPagesMade) {
        if (EffectPresetsNavigationPage* presets = presetsPage())
            presets->setEffectImageItem(item);
    }
}

void EffectSideBarWidget::refreshAll()
{
    ++mRefreshCount;
    if (EffectListNavigationPage* list = effectListPage())
        list->refreshAll();
    if (EffectPresetsNavigationPage* presets = presetsPage())
        presets->refreshAll();
}

void EffectSideBarWidget::popToFirstPage(bool animated)
{
    mImageNavigator->returnToFirstPageInStack(animated);
    mDetailNavigator->returnToFirstPageInStack(animated);
}

bool EffectSideBarWidget::toolbarSwitchAllowed(DataTypes::ActivatedTab tab) const
{
    if (tab != DataTypes::TabDetails || !presetsPage() || presetsPage()->customEffectSelected())
        return true;
    // The own effects start from "Custom"; any other preset would be lost, so ask first.
    QMessageBox question(QMessageBox::Question, tr("Reset Effect"),
                         tr("Custom Settings are only possible for Custom Effect. Your current Effect will be reseted?"),
                         QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return false;
    // The box may have gone while the question was open.
    if (mPresets)
        mPresets->setCustomEffect();
    return true;
}

void EffectSideBarWidget::navigatorActivated(NavigationWidget* navigator)
{
    // After the switch has finished: the grid lays out for the page now shown.
    if (navigator == mImageNavigator)
        QMetaObject::invokeMethod(this, &EffectSideBarWidget::onRefreshPresetList, Qt::QueuedConnection);
}

void EffectSideBarWidget::onRefreshPresetList()
{
    // Pages not made yet have nothing to refresh: they read the presets once they are shown.
    if (mPresets)
        mPresets->refreshAll();
}

NavigationWidget* EffectSideBarWidget::obtainImageNavigator() const
{
    return mImageNavigator;
}

NavigationWidget* EffectSideBarWidget::obtainDetailNavigator() const
{
    return mDetailNavigator;
}
