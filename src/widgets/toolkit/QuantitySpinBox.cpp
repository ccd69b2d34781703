#include "widgets/toolkit/QuantitySpinBox.h"

QuantitySpinBox::QuantitySpinBox(QWidget* parent)
    : SpinBox(parent)
{
}

QValidator::State QuantitySpinBox::validate(QString& text, int& position) const
{
    bool ok = false;
    text.toInt(&ok, 10);
    if (!ok)
        return QValidator::Invalid;
    return SpinBox::validate(text, position);
}
