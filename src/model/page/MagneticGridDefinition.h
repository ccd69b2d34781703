#pragma once

#include <QColor>

// A magnetic grid on a sheet: margins, gap, columns and rows. The definition whose numbers are all
// 0 and whose colour is #919191 is the empty one (no grid); a default-made definition is empty.
struct MagneticGridDefinition
{
    double top = 0.0;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double gap = 0.0;
    int columns = 0;
    int rows = 0;
    QColor color = QColor(0x91, 0x91, 0x91);

    // Equal in all eight fields.
    bool operator==(const MagneticGridDefinition& other) const
    {
        return top == other.top && left == other.left && right == other.right && bottom == other.bottom
            && gap == other.gap && columns == other.columns && rows == other.rows && color == other.color;
    }
    bool operator!=(const MagneticGridDefinition& other) const { return !(*this == other); }
    bool isEmpty() const { return *this == MagneticGridDefinition(); }
};
