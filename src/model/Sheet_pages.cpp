// What a sheet tells about its pages to print and preview output.

#include "model/Sheet.h"

void Sheet::switchSheetOrientation()
{
    // Image boxes keep no placement of their photo yet, so there is nothing to re-fit.
}
