#include "widgets/workspace/ToolBar.h"

#include "widgets/workspace/ZoomSlider.h"

#include <QHBoxLayout>

#include <cmath>

ToolBar::ToolBar(QWidget* parent)
    : StyleAbleWidget(parent)
    , mZoomSlider(new ZoomSlider(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(mZoomSlider);
    setCustomHeight(kHeight);
}

ToolBar::~ToolBar() = default;

void ToolBar::setCustomHeight(double height)
{
    mCustomHeight = std::max(0.0, height);
    setFixedHeight(int(std::lround(mCustomHeight)));
}
