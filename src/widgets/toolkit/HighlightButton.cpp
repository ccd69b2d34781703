#include "widgets/toolkit/HighlightButton.h"
