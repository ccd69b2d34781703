#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include "app/ApplicationDefault.h"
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
    if (!mDocumentSideBar) {
        mDocumentSideBar = new DocumentSideBarWidget(mWorkspace, mHostStack);
        SideBarToolBar* tabs = mDocumentSideBar->toolBar();
        tabs->setDesignToolTip(tr("show design"));
        tabs->setImageToolTip(tr("show my photos"));
        tabs->setDetailToolTip(tr("show product details"));
        mHostStack->addWidget(mDocumentSideBar);
    }
    if (!mEffectSideBar) {
        mEffectSideBar = new EffectSideBarWidget(mWorkspace, mHostStack);
        SideBarToolBar* tabs = mEffectSideBar->toolBar();
        tabs->setImageToolTip(tr("use preset effects"));
        tabs->setDetailToolTip(tr("create own effects"));
        connect(mEffectSideBar, &EffectSideBarWidget::applyEffect, this, &DrawingProjectWidgetSideBar::applyEffect);
        mHostStack->addWidget(mEffectSideBar);
    }
    mEffectSideBar->setup(DataTypes::TabImages);
    mDocumentSideBar->setup(DataTypes::TabImages);
}

void DrawingProjectWidgetSideBar::displayChanged()
{
    GraphicsScene* scene = mWorkspace ? mWorkspace->graphicsScene() : nullptr;
    if (scene && scene->displayMode() == DisplayModeEffect) {
        if (mEffectSideBar) {
            mHostStack->setCurrentWidget(mEffectSideBar);
            mEffectSideBar->refreshAll();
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
    if (mEffectSideBar)
        mEffectSideBar->setEffectImageItem(item);
}

ImageItem* DrawingProjectWidgetSideBar::effectImageItem() const
{
    return mEffectSideBar ? mEffectSideBar->effectImageItem() : nullptr;
}
