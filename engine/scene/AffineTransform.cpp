/*
 * Builds, combines, inverts and applies 2D affine maps held as six floats. The builders start from
 * the identity and set only the fields they need. Composition is a matrix product, so its order
 * matters.
 */
#include "engine/scene/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform transform;
    transform.tx = x;
    transform.ty = y;
    return transform;
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    AffineTransform transform;
    transform.a = sx;
    transform.d = sy;
    return transform;
}

// At 90 degrees a and d are about 0, b is -1 and c is 1, so (1, 0) maps to (0, -1): right turns to
// down with y up.
AffineTransform AffineTransform::rotationClockwise(float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform transform;
    transform.a = cosine;
    transform.b = -sine;
    transform.c = sine;
    transform.d = cosine;
    return transform;
}

// Scaling by 2 after a translation of 3 gives tx = 2 * 3 = 6, so x = 1 maps to 8. The other way
// round tx stays 3 and the result is 5.
AffineTransform AffineTransform::after(const AffineTransform& first) const
{
    AffineTransform result;
    result.a = a * first.a + c * first.b;
    result.b = b * first.a + d * first.b;
    result.c = a * first.c + c * first.d;
    result.d = b * first.c + d * first.d;
    result.tx = a * first.tx + c * first.ty + tx;
    result.ty = b * first.tx + d * first.ty + ty;
    return result;
}

bool AffineTransform::isInvertible() const
{
    const float determinant = a * d - b * c;
    // A scale of 0 on either axis gives a zero determinant. NaN passes the first test, so isfinite
    // also has to reject it. Tiny determinants count as invertible.
    return determinant != 0 && std::isfinite(determinant);
}

AffineTransform AffineTransform::inverted() const
{
    if (!isInvertible())
        return identity();
    const float inverse = 1.0f / (a * d - b * c);
    AffineTransform result;
    result.a = d * inverse;
    result.b = -b * inverse;
    result.c = -c * inverse;
    result.d = a * inverse;
    // The new translation undoes the old one through the inverted linear part: a scale of 2 with
    // tx = 6 gives (0 - 2 * 6) / 4 = -3, so 8 maps back to 8 * 0.5 - 3 = 1.
    result.tx = (c * ty - d * tx) * inverse;
    result.ty = (b * tx - a * ty) * inverse;
    return result;
}

Point AffineTransform::apply(const Point& point) const
{
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const
{
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
    const Point corners[] = {
        apply(Point(rect.minX(), rect.minY())),
        apply(Point(rect.maxX(), rect.minY())),
        apply(Point(rect.minX(), rect.maxY())),
        apply(Point(rect.maxX(), rect.maxY())),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool AffineTransform::operator==(const AffineTransform& other) const
{
    // Exact comparison: maps that differ only by rounding are unequal.
    return a == other.a && b == other.b && c == other.c && d == other.d && tx == other.tx
        && ty == other.ty;
}

} // namespace eng
