#pragma once

#include "text/ShapePath.h"

// An outline taken from an SVG path.
class SvgShapePath : public ShapePath
{
    Q_OBJECT

public:
    explicit SvgShapePath(QObject* parent = nullptr);
    ~SvgShapePath() override;
};
