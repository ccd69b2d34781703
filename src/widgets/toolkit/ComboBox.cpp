#include "widgets/toolkit/ComboBox.h"

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
}
