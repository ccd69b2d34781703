#include "widgets/toolkit/FavoriteCheckBox.h"
