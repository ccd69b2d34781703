#pragma once

#include "text/ShapePath.h"

// An ellipse outline inscribed in the item.
class EllipsePath : public ShapePath
{
    Q_OBJECT

public:
    explicit EllipsePath(QObject* parent = nullptr);
    ~EllipsePath() override;

    QPainterPath recreatePainterPath() override;
};
