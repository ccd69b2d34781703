#include "text/EllipsePath.h"

EllipsePath::EllipsePath(QObject* parent)
    : ShapePath(parent)
{
}

EllipsePath::~EllipsePath() = default;
