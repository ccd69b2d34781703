#pragma once

#include "model/Item.h"

// A layer of a sheet, holding its items in order.
class Layer : public Item
{
    Q_OBJECT

public:
    explicit Layer(QObject* parent = nullptr);
    ~Layer() override;
};
