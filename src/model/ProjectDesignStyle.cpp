#include "model/ProjectDesignStyle.h"

ProjectDesignStyle::ProjectDesignStyle(QObject* parent)
    : DefaultItemStyle(parent)
{
}

ProjectDesignStyle::~ProjectDesignStyle() = default;
