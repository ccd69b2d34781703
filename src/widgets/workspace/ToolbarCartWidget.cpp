#include "widgets/workspace/ToolbarCartWidget.h"

ToolbarCartWidget::ToolbarCartWidget(QWidget* parent)
    : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("toolbarCartWidget"));
}

ToolbarCartWidget::~ToolbarCartWidget() = default;

void ToolbarCartWidget::connectSignals()
{
    mConnected = true;
}

void ToolbarCartWidget::disconnectSignals()
{
    mConnected = false;
}
