#pragma once

#include <QList>

// The snap lines of one item view, in sheet coordinates.
class MagnetDefinition
{
public:
    // Kind bits: 1 vertical (position is an x, start and end are ys), 2 horizontal; further bits
    // mark grid cell edges (4 top, 8 left, 16 right, 32 bottom) and reference lines (64).
    struct Line {
        double position;
        double start;
        double end;
        unsigned kind;
    };

    void addLine(const double& position, const double& start, const double& end, const unsigned& kind);
    QList<Line> lines() const { return mLines; }

private:
    QList<Line> mLines;
};
