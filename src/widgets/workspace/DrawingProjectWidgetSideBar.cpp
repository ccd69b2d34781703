#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include "app/ApplicationDefault.h"
#include "model/page/ImageItem.h"

#include <algorithm>
#include <cmath>

DrawingProjectWidgetSideBar::DrawingProjectWidgetSideBar(QWidget* parent)
    : StyleAbleWidget(parent)
{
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
}

ImageItem* DrawingProjectWidgetSideBar::effectImageItem() const
{
    return mEffectImageItem.data();
}
