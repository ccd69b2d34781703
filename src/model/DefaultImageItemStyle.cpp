#include "model/DefaultImageItemStyle.h"

DefaultImageItemStyle::DefaultImageItemStyle(QObject* parent)
    : DefaultItemStyle(parent)
{
}

DefaultImageItemStyle::~DefaultImageItemStyle() = default;
