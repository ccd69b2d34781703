#pragma once

#include "model/Item.h"

// An image box.
class ImageItem : public Item
{
    Q_OBJECT

public:
    explicit ImageItem(QObject* parent = nullptr);
    ~ImageItem() override;
};
