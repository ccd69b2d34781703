// What a sheet tells about its pages to print and preview output.

#include "model/Sheet.h"

QMap<DataTypes::Location, QString> Sheet::pageDescriptions() const
{
    // Plain sheets carry no page texts; the kinds with numbered pages name theirs.
    return {};
}

void Sheet::switchSheetOrientation()
{
    // Image boxes keep no placement of their photo yet, so there is nothing to re-fit.
}
