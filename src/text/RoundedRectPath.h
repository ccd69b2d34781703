#pragma once

#include "text/ShapePath.h"

// A rectangle outline with rounded corners.
class RoundedRectPath : public ShapePath
{
    Q_OBJECT

public:
    explicit RoundedRectPath(QObject* parent = nullptr);
    ~RoundedRectPath() override;
};
