#pragma once

#include "model/DoublePageSheet.h"

// The end leaf inside the cover of a book.
class BookEndLeafSheet : public DoublePageSheet
{
    Q_OBJECT

public:
    explicit BookEndLeafSheet(QObject* parent = nullptr);
    ~BookEndLeafSheet() override;
};
