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

// A border lies at its slope, and the last bit of a vector decides its side, the same on every
// processor.
TEST(ZRFaceDirectionTest, AVectorOnABorderOrOneBitPastItTakesItsSide)
{
    const float shallow = 0.41421356f;
    const float steep = 2.41421356f;
    struct Case {
        float x, y;
        int facing;
    };
    const Case cases[] = {
        {1, shallow, 2},  {1, std::nextafter(shallow, 1.0f), 1},  {-1, -shallow, 6}, {-1, -std::nextafter(shallow, 1.0f), 5},
        {1, steep, 0},    {1, std::nextafter(steep, 0.0f), 1},    {-1, -steep, 4},   {-1, -std::nextafter(steep, 0.0f), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFaceDirectionByMoveAngle(eng::Point(c.x, c.y)), c.facing) << c.x << "," << c.y;
}
