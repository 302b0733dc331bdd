/*
 * Draining swaps the list out before releasing, so objects autoreleased meanwhile land in objects_
 * and not in the vector being walked.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Object.h"

namespace eng {

void AutoreleasePool::drain()
{
    std::vector<Object*> draining = std::move(spare_);
    draining.clear();
    draining.swap(objects_);
    for (Object* object : draining)
        object->release();
    draining.clear();
    spare_ = std::move(draining);
}

bool AutoreleasePool::contains(const Object* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace eng
