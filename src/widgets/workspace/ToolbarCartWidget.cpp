#include "widgets/workspace/ToolbarCartWidget.h"

ToolbarCartWidget::ToolbarCartWidget(QWidget* parent)
    : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("ToolbarCartWidget"));
}

void ToolbarCartWidget::connectSignals()
{
    mConnected = true;
}

void ToolbarCartWidget::disconnectSignals()
{
    mConnected = false;
}
