#pragma once

#include "widgets/toolkit/SpinBox.h"

// An order quantity: whole decimal numbers that fit 32 bits, nothing else.
class QuantitySpinBox : public SpinBox
{
    Q_OBJECT

public:
    explicit QuantitySpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& position) const override;
};
