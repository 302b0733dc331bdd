/*
 * Holds a group's objects and properties in containers made at construction, so both getters work
 * on a new group.
 */
#include "engine/tilemap/TMXObjectGroup.h"

namespace eng {

TMXObjectGroup::TMXObjectGroup(const std::string& name)
    : name_(name), properties_(Dictionary::create()), objects_(Array::create())
{
}

TMXObjectGroup* TMXObjectGroup::create(const std::string& name)
{
    auto* group = new TMXObjectGroup(name);
    group->autorelease();
    return group;
}

Dictionary* TMXObjectGroup::objectNamed(const std::string& name) const
{
    // Linear scan in file order; entries that are not dictionaries are skipped, and duplicates
    // resolve to the earliest.
    for (std::size_t index = 0; index < objects_->count(); ++index) {
        Dictionary* object = objects_->dictionaryAtIndex(index);
        if (object && object->valueForKey("name") == name)
            return object;
    }
    return nullptr;
}

} // namespace eng
