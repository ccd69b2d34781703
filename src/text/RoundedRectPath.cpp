#include "text/RoundedRectPath.h"

RoundedRectPath::RoundedRectPath(QObject* parent)
    : ShapePath(parent)
{
}

RoundedRectPath::~RoundedRectPath() = default;
