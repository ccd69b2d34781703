/*
 * Passes the parent to DefaultImageItemStyle and adds no behaviour.
 */
#include "model/BorderImageItemStyle.h"

BorderImageItemStyle::BorderImageItemStyle(QObject* parent)
    : DefaultImageItemStyle(parent)
{
}

BorderImageItemStyle::~BorderImageItemStyle() = default;
