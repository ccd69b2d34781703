#pragma once

#include "text/ShapePath.h"

// An ellipse outline.
class EllipsePath : public ShapePath
{
    Q_OBJECT

public:
    explicit EllipsePath(QObject* parent = nullptr);
    ~EllipsePath() override;
};
