#pragma once

#include "widgets/toolkit/CheckBox.h"

// The check box drawn as an eye: shown or hidden.
class VisibleCheckBox : public CheckBox
{
    Q_OBJECT

public:
    using CheckBox::CheckBox;
};
