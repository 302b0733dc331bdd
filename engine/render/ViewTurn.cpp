/*
 * Turns a camera into a rotation about a pivot and applies it to flat world points. fromCamera()
 * builds three perpendicular unit axes with cross products, isStraight() compares them with the
 * identity, and apply() projects a point's offset onto them.
 */
#include "engine/render/ViewTurn.h"

#include <cmath>

#include "engine/render/NodeCameras.h"

namespace eng {

namespace {

// `out` must be a different array from `a` and `b`, which are still read after out[0] is written.
void cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool normalize(float vector[3])
{
    const float length = std::sqrt(vector[0] * vector[0] + vector[1] * vector[1] + vector[2] * vector[2]);
    if (length < 1e-6f)
        return false;
    for (int axis = 0; axis < 3; ++axis)
        vector[axis] /= length;
    return true;
}

} // namespace

bool ViewTurn::fromCamera(const NodeCamera& camera, const Point& pivot, ViewTurn& turn)
{
    float towardsViewer[3];
    for (int axis = 0; axis < 3; ++axis)
        towardsViewer[axis] = camera.eye[axis] - camera.center[axis];
    float up[3] = {camera.up[0], camera.up[1], camera.up[2]};
    if (!normalize(towardsViewer) || !normalize(up))
        return false;
    // The eye looks along -towardsViewer; right = look x up, and the true up = right x look.
    const float look[3] = {-towardsViewer[0], -towardsViewer[1], -towardsViewer[2]};
    float right[3];
    cross(look, up, right);
    // Both inputs have length 1, so this length is the sine of the angle between look and up; near
    // 0 there is no right axis, and `turn` stays untouched.
    if (!normalize(right))
        return false;
    float trueUp[3];
    cross(right, look, trueUp);
    turn.pivot = pivot;
    for (int axis = 0; axis < 3; ++axis) {
        turn.rows[0][axis] = right[axis];
        turn.rows[1][axis] = trueUp[axis];
        turn.rows[2][axis] = towardsViewer[axis];
    }
    return true;
}

bool ViewTurn::isStraight() const
{
    constexpr float tolerance = 1e-5f;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float identity = row == column ? 1.0f : 0.0f;
            if (std::fabs(rows[row][column] - identity) > tolerance)
                return false;
        }
    }
    return true;
}

// With the eye on the positive x axis and y up, the rows are (0, 0, -1), (0, 1, 0) and (1, 0, 0),
// so a point 10 to the right of the pivot turns to (0, 0, 10). The third column is left out
// because the offset's z is 0.
void ViewTurn::apply(float x, float y, float turned[3]) const
{
    const float offsetX = x - pivot.x;
    const float offsetY = y - pivot.y;
    for (int row = 0; row < 3; ++row)
        turned[row] = rows[row][0] * offsetX + rows[row][1] * offsetY;
}

} // namespace eng
