/*
 * Passes the parent to ItemStyle and adds no behaviour.
 */
#include "model/BackgroundColorItemStyle.h"

BackgroundColorItemStyle::BackgroundColorItemStyle(QObject* parent)
    : ItemStyle(parent)
{
}

BackgroundColorItemStyle::~BackgroundColorItemStyle() = default;
