#include "model/DefaultItemStyle.h"

DefaultItemStyle::DefaultItemStyle(QObject* parent)
    : ItemStyle(parent)
{
}

DefaultItemStyle::~DefaultItemStyle() = default;
