/*
 * Small value types for 2D positions, sizes, rectangles, colours and blend factors. They own
 * nothing and share no state, and their arithmetic returns new values. Rect is built from a Point
 * and a Size and works out its edges on each call, so they follow any change to origin or size.
 * The equality operators compare member by member with no tolerance.
 */
#pragma once

#include <string>

namespace eng {

// Serves as a position and as an offset: subtracting two points gives the offset between them, and
// length and angle treat the value as a vector from (0, 0).
struct Point {
    float x = 0;
    float y = 0;

    Point() = default;
    Point(float x_, float y_) : x(x_), y(y_) {}

    Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
    Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked; dividing by 0 gives infinities or NaN.
    Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Exact comparison: coordinates reached by different arithmetic can differ in the last bit and
    // compare unequal.
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }

    float length() const;
    float distance(const Point& other) const;
    Point midpoint(const Point& other) const { return {(x + other.x) / 2, (y + other.y) / 2}; }
    // atan2(y, x) in radians.
    float angle() const;

    // "{x,y}" as plists and the game write points; unreadable text gives (0, 0).
    static Point fromString(const std::string& text);
    // Written in the form fromString reads, with six significant digits per number.
    std::string toString() const;
};

// Negative values are kept as given, neither rejected nor clamped.
struct Size {
    float width = 0;
    float height = 0;

    Size() = default;
    Size(float width_, float height_) : width(width_), height(height_) {}

    Size operator*(float factor) const { return {width * factor, height * factor}; }
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }

    // "{w,h}"; unreadable text gives (0, 0).
    static Size fromString(const std::string& text);
    std::string toString() const;
};

// Bounds are closed: a point on an edge is inside and rectangles that touch intersect.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    Rect(const Point& origin_, const Size& size_) : origin(origin_), size(size_) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    // Assumes a width that is not negative: with -5 the right edge falls left of minX and
    // containsPoint is false for every point.
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }

    bool containsPoint(const Point& point) const;
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& other) const;
    bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }

    // "{{x,y},{w,h}}" as sprite-sheet plists write rectangles.
    static Rect fromString(const std::string& text);
};

// Channels run from 0 to 255, and the default is white.
struct Color3B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
};

// As Color3B with alpha added; the default is opaque white.
struct Color4B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    unsigned char a = 255;
    bool operator==(const Color4B& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

// Full intensity is 1 here where the byte colours use 255. Values are not clamped to that range.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// GL blend factors, kept as the GL enumeration values so a renderer passes them straight on.
struct BlendFunc {
    // The defaults suit colours already multiplied by their alpha. A white source at alpha 0.5 is
    // stored as 0.5, and over a background of 0.8 it gives 0.5 + 0.8 * (1 - 0.5) = 0.9.
    unsigned source = 1;            // GL_ONE
    unsigned destination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc& other) const
    {
        return source == other.source && destination == other.destination;
    }
};

namespace blend {
// GL's own values, spelled out so that code choosing a blend needs no GL header.
constexpr unsigned Zero = 0;
constexpr unsigned One = 1;
constexpr unsigned SourceAlpha = 0x0302;
constexpr unsigned OneMinusSourceAlpha = 0x0303;
constexpr unsigned DestinationAlpha = 0x0304;
constexpr unsigned OneMinusDestinationAlpha = 0x0305;
} // namespace blend

} // namespace eng
