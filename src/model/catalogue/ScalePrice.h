#pragma once

#include "app/Price.h"

// A price that replaces the base price for the order quantities from..to (both inclusive).
struct ScalePrice
{
    Price price;
    int from = 0;
    int to = 0;
};
