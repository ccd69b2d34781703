#pragma once

#include <QPolygonF>

// What a view allows for one change of its box, in the box's coordinates of the change.
struct GeometryChangeConstraints {
    // A region a moved rectangle must keep covering; empty for none.
    QPolygonF innerBounds;
    // While moving, the rectangle's centre stays inside; empty for none.
    QPolygonF centerArea;
    double minimumHeight = 0.0;
    double minimumWidth = 0.0;
};
