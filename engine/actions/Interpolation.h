#pragma once

#include <cmath>

#include "engine/base/Geometry.h"

namespace eng {

// Shared by the action kinds. std::lerp gives exactly the end value at progress 1, so the
// last step of an action lands precisely where it was told to.
inline Point lerpPoint(const Point& from, const Point& to, float progress)
{
    return {std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
}

// Colour and opacity channels are rounded and kept within 0..255 even when an easing
// overshoots.
inline unsigned char lerpChannel(unsigned char from, unsigned char to, float progress)
{
    const float value = std::round(std::lerp(float(from), float(to), progress));
    return static_cast<unsigned char>(std::fmin(std::fmax(value, 0.0f), 255.0f));
}

} // namespace eng
