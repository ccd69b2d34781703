/*
 * Declares an item kind that adds no members to Item.
 */
#pragma once

#include "model/Item.h"

// A line.
class LineItem : public Item
{
    Q_OBJECT

public:
    explicit LineItem(QObject* parent = nullptr);
    ~LineItem() override;
};
