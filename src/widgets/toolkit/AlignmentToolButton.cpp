#include "widgets/toolkit/AlignmentToolButton.h"
