#pragma once

#include "model/Item.h"

// A text box.
class TextItem : public Item
{
    Q_OBJECT

public:
    explicit TextItem(QObject* parent = nullptr);
    ~TextItem() override;
};
