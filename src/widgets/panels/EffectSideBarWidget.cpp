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
    mEffectList = new EffectListNavigationPage(workspace, mDetailNavigator);
    connect(mEffectList, &EffectListNavigationPage::applyEffect, this, &EffectSideBarWidget::applyEffect);
    mDetailNavigator->push(mEffectList, false);

    mPresets = new EffectPresetsNavigationPage(workspace, mImageNavigator);
    mImageNavigator->push(mPresets, false);

    toolBar()->setButtonText(tr("Effect Options"), tr("Create Effect"), QString());
}

EffectSideBarWidget::~EffectSideBarWidget()
{
    // Unlike the document's pages these are ours; the host only gives back what it does not own.
    delete mImageNavigator;
    delete mDetailNavigator;
}

EffectListNavigationPage* EffectSideBarWidget::effectListPage() const
{
    return mEffectList.data();
}

EffectPresetsNavigationPage* EffectSideBarWidget::presetsPage() const
{
    return mPresets.data();
}

void EffectSideBarWidget::setEffectImageItem(ImageItem* item)
{
    mEffectImageItem = item;
    if (mPresets)
        mPresets->setEffectImageItem(item);
}

void EffectSideBarWidget::refreshAll()
{
    ++mRefreshCount;
    if (mEffectList)
        mEffectList->refreshAll();
    if (mPresets)
        mPresets->refreshAll();
}

void EffectSideBarWidget::popToFirstPage(bool animated)
{
    mImageNavigator->returnToFirstPageInStack(animated);
    mDetailNavigator->returnToFirstPageInStack(animated);
}

bool EffectSideBarWidget::toolbarSwitchAllowed(DataTypes::ActivatedTab tab) const
{
    if (tab != DataTypes::TabDetails || !mPresets || mPresets->customEffectSelected())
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
