#pragma once

#include <QMetaType>

// Smallest, step and largest order quantity of a product; a max of -1 means no upper bound.
struct OrderQuantity
{
    int min = 1;
    int step = 1;
    int max = -1;

    bool operator==(const OrderQuantity& other) const
    {
        return min == other.min && step == other.step && max == other.max;
    }
    bool operator!=(const OrderQuantity& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(OrderQuantity)
