#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Role/ZRFaceDirection.h"

namespace {

// A vector whose screen angle (clockwise from right, y up) is `degrees`.
eng::Point atAngle(double degrees)
{
    const double radians = degrees / 57.29577951308232;
    return eng::Point(static_cast<float>(std::cos(radians)), static_cast<float>(-std::sin(radians)));
}

} // namespace

TEST(ZRFaceDirectionTest, EachOfTheEightDirectionsFacesItsOwnWay)
{
    struct Case {
        float x, y;
        int facing;
    };
    const Case cases[] = {
        {0, 10, 0}, {7, 7, 1}, {10, 0, 2}, {7, -7, 3}, {0, -10, 4}, {-7, -7, 5}, {-10, 0, 6}, {-7, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFaceDirectionByMoveAngle(eng::Point(c.x, c.y)), c.facing) << c.x << "," << c.y;
}

TEST(ZRFaceDirectionTest, AnglesJustEitherSideOfABorderTakeTheirOwnSector)
{
    struct Case {
        double degrees;
        int facing;
    };
    // Just either side of each border between two facings, and the far left.
    const Case cases[] = {
        {-157.6, 6}, {-157.4, 7}, {-112.6, 7}, {-112.4, 0}, {-67.6, 0}, {-67.4, 1}, {-22.6, 1}, {-22.4, 2},
        {22.4, 2},   {22.6, 3},   {67.4, 3},   {67.6, 4},   {112.4, 4}, {112.6, 5}, {157.4, 5}, {157.6, 6},
        {179.9, 6},  {-179.9, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFaceDirectionByMoveAngle(atAngle(c.degrees)), c.facing) << c.degrees << " degrees";
}

TEST(ZRFaceDirectionTest, NoDirectionFacesRight)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(getFaceDirectionByMoveAngle(eng::Point(0, 0)), 2);
    EXPECT_EQ(getFaceDirectionByMoveAngle(eng::Point(nan, 1)), 2);
}
