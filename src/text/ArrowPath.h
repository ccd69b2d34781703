#pragma once

#include "text/ShapePath.h"

// An arrow outline.
class ArrowPath : public ShapePath
{
    Q_OBJECT

public:
    explicit ArrowPath(QObject* parent = nullptr);
    ~ArrowPath() override;
};
