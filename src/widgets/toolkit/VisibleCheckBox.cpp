#include "widgets/toolkit/VisibleCheckBox.h"
