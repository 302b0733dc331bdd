/*
 * Reads and prints the brace notation of points and sizes, reads that of rectangles, and does the
 * longer calculations on them. The fromString functions share readNumbers and take its result only
 * when it found every number wanted, so partly readable text gives zeros and not a half-filled
 * value.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// Reads the numbers of "{a,b}" or "{{a,b},{c,d}}" in order, skipping braces and blanks.
int readNumbers(const std::string& text, float* numbers, int wanted)
{
    // Brace positions are not checked, so "1 2" reads like "{1,2}", and text after the last wanted
    // number is ignored. "{3,x}" stops at the x with one number found.
    int found = 0;
    const char* cursor = text.c_str();
    while (*cursor && found < wanted) {
        if (*cursor == '{' || *cursor == '}' || *cursor == ',' || *cursor == ' ') {
            ++cursor;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        if (end == cursor)
            return found;
        numbers[found++] = value;
        cursor = end;
    }
    return found;
}

std::string formatNumber(float value)
{
    // %g keeps six significant digits: 1234567 prints as 1.23457e+06, so large or fine values do
    // not read back exactly.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

} // namespace

float Point::length() const
{
    return std::sqrt(x * x + y * y);
}

float Point::distance(const Point& other) const
{
    return (*this - other).length();
}

float Point::angle() const
{
    // The point (0, 0) has no direction and gives 0.
    return std::atan2(y, x);
}

Point Point::fromString(const std::string& text)
{
    float numbers[2] = {0, 0};
    if (readNumbers(text, numbers, 2) != 2)
        return {};
    return {numbers[0], numbers[1]};
}

std::string Point::toString() const
{
    return "{" + formatNumber(x) + "," + formatNumber(y) + "}";
}

Size Size::fromString(const std::string& text)
{
    float numbers[2] = {0, 0};
    if (readNumbers(text, numbers, 2) != 2)
        return {};
    return {numbers[0], numbers[1]};
}

std::string Size::toString() const
{
    return "{" + formatNumber(width) + "," + formatNumber(height) + "}";
}

bool Rect::containsPoint(const Point& point) const
{
    return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
}

bool Rect::intersectsRect(const Rect& other) const
{
    // Apart means that one ends before the other begins on some axis. A right edge at 10 and a
    // left edge at 10 are not apart, since 10 < 10 is false.
    return !(maxX() < other.minX() || other.maxX() < minX() || maxY() < other.minY() ||
             other.maxY() < minY());
}

Rect Rect::unionWith(const Rect& other) const
{
    // A rectangle of zero size still counts: a default one joined with {5,5,1,1} gives {0,0,6,6}.
    const float left = std::min(minX(), other.minX());
    const float bottom = std::min(minY(), other.minY());
    const float right = std::max(maxX(), other.maxX());
    const float top = std::max(maxY(), other.maxY());
    return {left, bottom, right - left, top - bottom};
}

Rect Rect::fromString(const std::string& text)
{
    float numbers[4] = {0, 0, 0, 0};
    if (readNumbers(text, numbers, 4) != 4)
        return {};
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace eng
