#pragma once

#include "widgets/toolkit/CheckBox.h"

// The on/off switch form of the check box.
class SwitchCheckBox : public CheckBox
{
    Q_OBJECT

public:
    using CheckBox::CheckBox;
};
