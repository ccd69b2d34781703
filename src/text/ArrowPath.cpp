#include "text/ArrowPath.h"

ArrowPath::ArrowPath(QObject* parent)
    : ShapePath(parent)
{
}

ArrowPath::~ArrowPath() = default;
