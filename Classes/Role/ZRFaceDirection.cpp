#include "Role/ZRFaceDirection.h"

#include <cmath>

namespace {
constexpr int kUp = 0;
constexpr int kUpRight = 1;
constexpr int kRight = 2;
constexpr int kDownRight = 3;
constexpr int kDown = 4;
constexpr int kDownLeft = 5;
constexpr int kLeft = 6;
constexpr int kUpLeft = 7;
// The slopes of the borders 22.5 and 67.5 degrees off the horizontal (their tangents).
constexpr float kShallowBorder = 0.41421356f;
constexpr float kSteepBorder = 2.41421356f;
const char* const kFacingNames[] = {"up", "up_right", "right", "down_right", "down", "down_left", "left", "up_left"};
}

int getFaceDirectionByMoveAngle(const eng::Point& vector)
{
    // The sector comes from the sides of the vector against the borders' slopes: products that
    // round alike on every processor, where the C library's atan2 differs in the last bit.
    if (std::isnan(vector.x) || std::isnan(vector.y))
        return kRight;
    const float across = std::fabs(vector.x);
    const float upright = std::fabs(vector.y);
    const bool left = std::signbit(vector.x);
    if (upright <= across * kShallowBorder)
        return left ? kLeft : kRight;
    const bool up = vector.y > 0;
    if (upright >= across * kSteepBorder)
        return up ? kUp : kDown;
    if (left)
        return up ? kUpLeft : kDownLeft;
    return up ? kUpRight : kDownRight;
}

const char* faceDirectionName(int facing)
{
    return facing >= 0 && facing < 8 ? kFacingNames[facing] : "left";
}
