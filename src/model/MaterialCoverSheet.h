#pragma once

#include "model/CoverSheet.h"

// A cover made of a material (fabric, leather) instead of a printed picture.
class MaterialCoverSheet : public CoverSheet
{
    Q_OBJECT

public:
    explicit MaterialCoverSheet(QObject* parent = nullptr);
    ~MaterialCoverSheet() override;
};
