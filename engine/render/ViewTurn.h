#pragma once

#include "engine/base/Geometry.h"

namespace eng {

struct NodeCamera;

// How a node seen through a turned camera lies in 3D: its world points turn about `pivot`
// (world space) by a rotation whose rows are the camera's right, up and towards-the-viewer
// axes. The straight view (eye on the z axis in front) is no turn at all.
struct ViewTurn {
    Point pivot;
    float rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    // False when the camera sees nothing of the node: its eye on the node, or looking along
    // the up axis.
    static bool fromCamera(const NodeCamera& camera, const Point& pivot, ViewTurn& turn);

    // True when the turn leaves every point where it is (within rounding).
    bool isStraight() const;

    // The turned place of a world point, relative to the pivot; z is towards the viewer.
    void apply(float x, float y, float turned[3]) const;
};

} // namespace eng
