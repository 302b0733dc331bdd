/*
 * Turns a number of seconds into Chinese text made of days, hours, minutes and seconds. The input
 * is split into four parts, and non-zero parts are taken from the largest down until the unit
 * limit is reached. Both timeConvert() forms share this path and differ in the limit and in what
 * they return when nothing is taken.
 */
#include "Data/ZRTimeConvert.h"

#include <cstdio>

namespace {

constexpr int SecondsPerDay = 86400;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;

std::string format(const char* pattern, int first, int second = 0, int third = 0, int fourth = 0)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, first, second, third, fourth);
    return buffer;
}

// Each unit taken writes the whole text again, so the last one taken decides it.
// Empty when no unit is taken.
std::string unitsText(int seconds, int maxUnits)
{
    // C++ division truncates toward zero, so every part keeps the sign of the input.
    const int days = seconds / SecondsPerDay;
    const int hours = seconds % SecondsPerDay / SecondsPerHour;
    const int minutes = seconds % SecondsPerHour / SecondsPerMinute;
    const int secs = seconds % SecondsPerMinute;

    std::string text;
    int taken = 0;
    if (days != 0 && taken < maxUnits) {
        ++taken;
        text = format("%d天", days);
    }
    if (hours != 0 && taken < maxUnits) {
        ++taken;
        text = days != 0 ? format("%d天%d小时", days, hours) : format("%d小时", hours);
    }
    // A zero unit uses up no allowance but is still printed between taken ones: 86460 with a limit
    // of 2 gives "1天0小时1分钟".
    if (minutes != 0 && taken < maxUnits) {
        ++taken;
        // The longer minute word is used just when no seconds remain: 120 gives "2分钟", 150 gives
        // "2分30秒".
        const std::string piece = format(secs == 0 ? "%d分钟" : "%d分", minutes);
        if (days != 0)
            text = format("%d天%d小时", days, hours) + piece;
        else if (hours != 0)
            text = format("%d小时", hours) + piece;
        else
            text = piece;
    }
    if (secs != 0 && taken < maxUnits) {
        ++taken;
        if (days != 0)
            text = format("%d天%d小时%d分%d秒", days, hours, minutes, secs);
        else if (hours != 0)
            text = format("%d小时%d分%d秒", hours, minutes, secs);
        else if (minutes != 0)
            text = format("%d分%d秒", minutes, secs);
        else
            text = format("%d秒", secs);
    }
    return text;
}

} // namespace

std::string timeConvert(int seconds, int maxUnits)
{
    std::string text = unitsText(seconds, maxUnits);
    // Reached for 0 seconds and for a limit below 1.
    return text.empty() ? "无" : text;
}

std::string timeConvert(int seconds)
{
    // Unlike the form above, 0 seconds gives an empty string here.
    return unitsText(seconds, 2);
}
