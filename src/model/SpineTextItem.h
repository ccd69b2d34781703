#pragma once

#include "model/InputValidatingTextItem.h"

// The text on the spine of a book.
class SpineTextItem : public InputValidatingTextItem
{
    Q_OBJECT

public:
    explicit SpineTextItem(QObject* parent = nullptr);
    ~SpineTextItem() override;
};
