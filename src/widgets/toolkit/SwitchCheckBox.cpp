#include "widgets/toolkit/SwitchCheckBox.h"
