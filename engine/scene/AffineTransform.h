#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// A 2D affine map  x' = a x + c y + tx,  y' = b x + d y + ty.
struct AffineTransform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Clockwise by the given angle, as node rotations turn on screen (y up).
    static AffineTransform rotationClockwise(float degrees);

    // The map that applies `first` and then this one.
    AffineTransform after(const AffineTransform& first) const;
    // A singular map has no inverse; the identity comes back then.
    AffineTransform inverted() const;
    bool isInvertible() const;

    Point apply(const Point& point) const;
    // The axis-aligned box around the mapped corners.
    Rect apply(const Rect& rect) const;

    bool operator==(const AffineTransform& other) const;
};

} // namespace eng
