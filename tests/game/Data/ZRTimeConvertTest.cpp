/*
 * Compares duration texts with tables of seconds and expected strings, for the form with a unit
 * limit and for the form without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Data/ZRTimeConvert.h"

namespace {

constexpr int Minute = 60;
constexpr int Hour = 3600;
constexpr int Day = 86400;

TEST(ZRTimeConvertTest, WritesAtMostTheGivenNumberOfNonZeroUnits)
{
    struct Case {
        int seconds;
        int maxUnits;
        std::string text;
    };
    // Units are cut from the largest down, and only non-zero ones use up the limit: 7205 with
    // limit 2 takes 2 hours and 5 seconds and writes the 0 minutes between them. Zero units at the
    // end are dropped, as in one day. Division truncates toward zero, so each unit of a negative
    // time carries its own sign: -3661 gives -1, -1 and -1.
    const Case cases[] = {
        {0, 2, "无"},
        {45, 2, "45秒"},
        {60, 2, "1分钟"},
        {90, 2, "1分30秒"},
        {125, 1, "2分"},          // the short minute word: the seconds are not zero
        {120, 1, "2分钟"},
        {3600, 2, "1小时"},
        {3660, 2, "1小时1分钟"},
        {3725, 2, "1小时2分"},
        {3725, 3, "1小时2分5秒"},
        {7205, 2, "2小时0分5秒"},  // a zero unit between taken ones is written out
        {Day, 2, "1天"},
        {Day + Hour + Minute + 1, 2, "1天1小时"},
        {Day + Hour + Minute + 1, 3, "1天1小时1分"},
        {Day + Hour + Minute + 1, 4, "1天1小时1分1秒"},
        {Day + 5, 2, "1天0小时0分5秒"},
        {Day + Minute, 2, "1天0小时1分钟"},
        {2 * Day, 1, "2天"},
        {59, 0, "无"},
        {59, -3, "无"},
        {-5, 2, "-5秒"},
        {-3661, 3, "-1小时-1分-1秒"},
        {2147483647, 4, "24855天3小时14分7秒"},
        {-2147483647 - 1, 4, "-24855天-3小时-14分-8秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeConvert(c.seconds, c.maxUnits), c.text) << c.seconds << " with " << c.maxUnits;
}

TEST(ZRTimeConvertTest, OneArgumentFormTakesTwoUnitsAndIsEmptyForNone)
{
    struct Case {
        int seconds;
        std::string text;
    };
    // Zero seconds gives an empty string here, while the two-argument form writes a word for it.
    const Case cases[] = {
        {0, ""},
        {45, "45秒"},
        {3725, "1小时2分"},
        {Day + 5, "1天0小时0分5秒"},
        {-5, "-5秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeConvert(c.seconds), c.text) << c.seconds;
}

} // namespace
