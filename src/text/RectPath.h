/*
 * Overrides no path method, so ShapePath's own outline applies.
 */
#pragma once

#include "text/ShapePath.h"

// A rectangle outline.
class RectPath : public ShapePath
{
    Q_OBJECT

public:
    explicit RectPath(QObject* parent = nullptr);
    ~RectPath() override;
};
