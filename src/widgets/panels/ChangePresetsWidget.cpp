#include "widgets/panels/ChangePresetsWidget.h"

ChangePresetsWidget::ChangePresetsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChangePresetsWidget"));
}

void ChangePresetsWidget::reload()
{
}
