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

// std::lerp(from, to, t) for ends that stay while t varies, as along a leg of a walk. Which of
// std::lerp's cases applies and the ends' difference depend on the ends alone, so they are settled
// once; at(t) then gives bit for bit what std::lerp gives, for every t.
class FixedLerp {
public:
    FixedLerp() = default;
    FixedLerp(float from, float to)
        : from_(from), to_(to), delta_(to - from), straddles_((from <= 0 && to >= 0) || (from >= 0 && to <= 0)),
          rising_(to > from)
    {
    }

    float at(float t) const
    {
        // Ends on both sides of zero, or at it: the weighted sum, exact at both ends.
        if (straddles_)
            return t * to_ + (1 - t) * from_;
        if (t == 1)
            return to_;
        // A step from the start, kept from passing the end near t = 1 so that it stays monotonic.
        const float x = from_ + t * delta_;
        return (t > 1) == rising_ ? (to_ < x ? x : to_) : (to_ > x ? x : to_);
    }

private:
    float from_ = 0;
    float to_ = 0;
    float delta_ = 0;
    bool straddles_ = true;
    bool rising_ = false;
};

// The point of a hopping path at some progress: a straight line plus, per hop, a parabola
// that starts and ends at zero and peaks at the given height.
inline Point hopPoint(const Point& start, const Point& end, float height, unsigned jumps, float progress)
{
    const Point ground = lerpPoint(start, end, progress);
    if (progress >= 1 || jumps == 0)
        return ground;
    const float hop = progress * static_cast<float>(jumps);
    const float withinHop = hop - std::floor(hop);
    return {ground.x, ground.y + 4 * height * withinHop * (1 - withinHop)};
}

// Colour and opacity channels are rounded half away from zero and kept within 0..255 even when
// an easing overshoots. Limiting before rounding gives the same channel for every value, and a
// value within 0..255 rounds without the library calls a fade makes every frame.
inline unsigned char lerpChannel(unsigned char from, unsigned char to, float progress)
{
    const float value = std::lerp(float(from), float(to), progress);
    const float limited = value > 255.0f ? 255.0f : (value > 0.0f ? value : 0.0f);
    const int whole = static_cast<int>(limited);
    return static_cast<unsigned char>(limited - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

} // namespace eng
