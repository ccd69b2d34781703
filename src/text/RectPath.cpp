/*
 * Adds just construction and destruction; the outline code is inherited.
 */
#include "text/RectPath.h"

RectPath::RectPath(QObject* parent)
    : ShapePath(parent)
{
}

RectPath::~RectPath() = default;
