#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include "app/ApplicationDefault.h"
#include "model/page/ImageItem.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/EffectSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolbarCartWidget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

DrawingProjectWidgetSideBar::DrawingProjectWidgetSideBar(QWidget* parent)
    : StyleAbleWidget(parent)
    , mHostStack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mHostStack);
    setCustomWidth(ApplicationDefault::sideBarWidth());
}

DrawingProjectWidgetSideBar::~DrawingProjectWidgetSideBar() = default;

void DrawingProjectWidgetSideBar::setCustomWidth(double width)
{
    mCustomWidth = std::max(0.0, width);
    setFixedWidth(int(std::lround(mCustomWidth)));
}

void DrawingProjectWidgetSideBar::setActiveButton(DataTypes::ActivatedTab tab)
{
    mActiveTab = tab;
}

void DrawingProjectWidgetSideBar::setEffectImageItem(ImageItem* item)
{
    mEffectImageItem = item;
    if (mEffectSideBar)
        mEffectSideBar->setEffectImageItem(item);
}

ImageItem* DrawingProjectWidgetSideBar::effectImageItem() const
{
    return mEffectImageItem.data();
}

DrawingProjectWidget* DrawingProjectWidgetSideBar::workspace() const
{
    return qobject_cast<DrawingProjectWidget*>(parentWidget());
}

void DrawingProjectWidgetSideBar::setup()
{
    if (!mDocumentSideBar) {
        mDocumentSideBar = new QWidget(mHostStack);
        mDocumentSideBar->setObjectName(QStringLiteral("documentSideBar"));
        auto* column = new QVBoxLayout(mDocumentSideBar);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        mCartWidget = new ToolbarCartWidget(mDocumentSideBar);
        column->addWidget(mCartWidget);
        column->addStretch();
        mHostStack->addWidget(mDocumentSideBar);
    }
    if (!mEffectSideBar) {
        mEffectSideBar = new EffectSideBarWidget(workspace(), mHostStack);
        connect(mEffectSideBar, &EffectSideBarWidget::applyEffect, this, &DrawingProjectWidgetSideBar::applyEffect);
        mEffectSideBar->setEffectImageItem(mEffectImageItem.data());
        mHostStack->addWidget(mEffectSideBar);
    }
}

void DrawingProjectWidgetSideBar::displayChanged()
{
    DrawingProjectWidget* owner = workspace();
    GraphicsScene* scene = owner ? owner->graphicsScene() : nullptr;
    if (scene && scene->displayMode() == DisplayModeEffect && mEffectSideBar) {
        mHostStack->setCurrentWidget(mEffectSideBar);
        mEffectSideBar->refreshAll();
    } else if (mDocumentSideBar) {
        mHostStack->setCurrentWidget(mDocumentSideBar);
    }
}
