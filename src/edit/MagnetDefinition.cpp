#include "edit/MagnetDefinition.h"

void MagnetDefinition::addLine(const double& position, const double& start, const double& end, const unsigned& kind)
{
    mLines.append(Line{position, start, end, kind});
}
