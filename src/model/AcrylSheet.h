#pragma once

#include "model/Sheet.h"

// The sheet of an acrylic print.
class AcrylSheet : public Sheet
{
    Q_OBJECT

public:
    explicit AcrylSheet(QObject* parent = nullptr);
    ~AcrylSheet() override;
};
