#pragma once

#include "model/Sheet.h"

// The cover of a book.
class CoverSheet : public Sheet
{
    Q_OBJECT

public:
    explicit CoverSheet(QObject* parent = nullptr);
    ~CoverSheet() override;
};
