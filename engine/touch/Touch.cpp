/*
 * Tracks one finger's start, previous and latest locations.
 */
#include "engine/touch/Touch.h"

namespace eng {

Touch::Touch(int id, const Point& location)
    : id_(id), startLocation_(location), previousLocation_(location), location_(location)
{
}

void Touch::moveTo(const Point& location)
{
    // Saved before the overwrite, or getDelta would be zero.
    previousLocation_ = location_;
    location_ = location;
}

} // namespace eng
