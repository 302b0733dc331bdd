#include "Role/ZRFaceDirection.h"

#include <cmath>

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kLeft = 6;
constexpr int kRight = 2;

// Upper borders of the sectors from up-left round to down-left; angles below the first
// and above the last face left.
constexpr struct {
    float upTo;
    int facing;
} kSectors[] = {
    {-112.5f, 7}, {-67.5f, 0}, {-22.5f, 1}, {22.5f, 2}, {67.5f, 3}, {112.5f, 4}, {157.5f, 5},
};
constexpr float kLeftBelow = -157.5f;
const char* const kFacingNames[] = {"up", "up_right", "right", "down_right", "down", "down_left", "left", "up_left"};
}

int getFaceDirectionByMoveAngle(const eng::Point& vector)
{
    // Angles grow clockwise on screen, from right; a vector up the screen gives -90.
    const float angle = -std::atan2(vector.y, vector.x) * kDegreesPerRadian;
    if (std::isnan(angle))
        return kRight;
    if (angle < kLeftBelow)
        return kLeft;
    for (const auto& sector : kSectors) {
        if (angle <= sector.upTo)
            return sector.facing;
    }
    return kLeft;
}

const char* faceDirectionName(int facing)
{
    return facing >= 0 && facing < 8 ? kFacingNames[facing] : "left";
}
