#pragma once

// The kind of one interactive change of a box, chosen by its view from what was grabbed.
enum GeometryChangeAction : unsigned {
    GeometryChangeNone = 0,
    GeometryChangeResize = 1,
    GeometryChangeScale = 2,
    GeometryChangeMove = 3,
    GeometryChangeRotate = 4,
    GeometryChangeControlPoint = 5
};
