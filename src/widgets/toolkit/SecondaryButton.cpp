#include "widgets/toolkit/SecondaryButton.h"
