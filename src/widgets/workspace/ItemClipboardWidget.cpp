#include "widgets/workspace/ItemClipboardWidget.h"

#include "app/ApplicationDefault.h"

#include <algorithm>
#include <cmath>

ItemClipboardWidget::ItemClipboardWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
    setCustomWidth(kWidthWithoutItems);
}

ItemClipboardWidget::~ItemClipboardWidget() = default;

void ItemClipboardWidget::setCustomWidth(double width)
{
    mCustomWidth = std::max(0.0, width);
    setFixedWidth(int(std::lround(mCustomWidth)));
}

void ItemClipboardWidget::setInitialWidth()
{
    setCustomWidth(mItems.isEmpty() ? kWidthWithoutItems : ApplicationDefault::sideBarWidth());
}
