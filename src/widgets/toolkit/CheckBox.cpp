#include "widgets/toolkit/CheckBox.h"

CheckBox::CheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}
