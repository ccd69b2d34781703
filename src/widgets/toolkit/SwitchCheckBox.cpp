#include "widgets/toolkit/SwitchCheckBox.h"

SwitchCheckBox::SwitchCheckBox(const QString &text, QWidget *parent)
    : CheckBox(text, parent)
{
    setObjectName(QStringLiteral("SwitchCheckBox"));
}
