#pragma once

#include <QPointF>
#include <QRectF>

// Limits a move of a rectangle so that it keeps covering an inner rectangle.
struct BoundsChecker {
    // The rectangle that moves.
    QRectF outer;
    // The wanted displacement of outer.
    QPointF displacement;
    // What outer must keep covering; clipped to outer by checkInnerBoundsMove().
    QRectF inner;
    // The displacement that may be applied.
    QPointF allowed;

    // Fills allowed; true when the displacement had to be limited.
    bool checkInnerBoundsMove();
};
