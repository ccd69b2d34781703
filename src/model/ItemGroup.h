#pragma once

#include "model/Item.h"

// Items grouped into one.
class ItemGroup : public Item
{
    Q_OBJECT

public:
    explicit ItemGroup(QObject* parent = nullptr);
    ~ItemGroup() override;
};
