#include "text/SvgShapePath.h"

SvgShapePath::SvgShapePath(QObject* parent)
    : ShapePath(parent)
{
}

SvgShapePath::~SvgShapePath() = default;
