#pragma once

#include "model/ItemStyle.h"

// The box style of an item.
class DefaultItemStyle : public ItemStyle
{
    Q_OBJECT

public:
    explicit DefaultItemStyle(QObject* parent = nullptr);
    ~DefaultItemStyle() override;
};
