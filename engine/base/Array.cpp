/*
 * Keeps raw object pointers in a vector and owns one reference to each: a pointer is retained
 * before it goes in, and released only after the vector no longer holds it. Lookups compare
 * addresses, not contents. The typed reads are a bounds-checked read followed by a cast, so a bad
 * index and a wrong type both end in null or "". Objects are handed out without an extra retain,
 * so a caller that keeps one past the array's hold must retain it.
 */
#include "engine/base/Array.h"

#include <algorithm>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"

namespace eng {

namespace {

// Gives valueAtIndex something lasting to refer to when it has no text to return.
const std::string emptyText;

} // namespace

Array* Array::create()
{
    return autoreleasedOrNull(new Array(), true);
}

Array* Array::createWithCapacity(std::size_t capacity)
{
    Array* array = create();
    array->objects_.reserve(capacity);
    return array;
}

Array::~Array()
{
    removeAllObjects();
}

void Array::addObject(Object* object)
{
    // Not through insertObject: appending is by far the common case, many times a frame.
    if (!object) {
        logError("Array: refused to insert a null object");
        return;
    }
    object->retain();
    objects_.push_back(object);
}

void Array::insertObject(Object* object, std::size_t index)
{
    if (!object) {
        logError("Array: refused to insert a null object");
        return;
    }
    if (index > objects_.size()) {
        logError("Array: insert index %zu is past the end (%zu)", index, objects_.size());
        return;
    }
    object->retain();
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

// An absent object, null included, is passed over silently; only a bad index is logged.
void Array::removeObject(Object* object)
{
    const std::size_t index = indexOfObject(object);
    if (index != NotFound)
        removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(std::size_t index)
{
    if (index >= objects_.size()) {
        logError("Array: remove index %zu is out of range (%zu)", index, objects_.size());
        return;
    }
    // Unlink before releasing: the release may delete an object whose destructor
    // touches this array.
    Object* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::removeAllObjects()
{
    // The list is emptied before the first release, so a destructor that reads this array finds it
    // empty, and one that adds to it cannot disturb the loop.
    std::vector<Object*> removed;
    removed.swap(objects_);
    for (Object* object : removed)
        object->release();
}

Object* Array::objectAtIndex(std::size_t index) const
{
    if (index >= objects_.size()) {
        logError("Array: index %zu is out of range (%zu)", index, objects_.size());
        return nullptr;
    }
    return objects_[index];
}

Object* Array::lastObject() const
{
    return objects_.empty() ? nullptr : objects_.back();
}

bool Array::containsObject(const Object* object) const
{
    return indexOfObject(object) != NotFound;
}

std::size_t Array::indexOfObject(const Object* object) const
{
    const auto found = std::find(objects_.begin(), objects_.end(), object);
    return found == objects_.end() ? NotFound : static_cast<std::size_t>(found - objects_.begin());
}

Object* Array::randomObject() const
{
    if (objects_.empty())
        return nullptr;
    // The single-precision draw can come out as exactly 1; that belongs to the last element.
    const double draw = Random::current().randomFloat01();
    // The cast cuts off the fraction: with 4 elements a draw of 0.6 gives 2.4 and so index 2,
    // while a draw of 1 gives 4, which the minimum below brings back to 3.
    const auto index = static_cast<std::size_t>(draw * static_cast<double>(objects_.size()));
    return objects_[std::min(index, objects_.size() - 1)];
}

Dictionary* Array::dictionaryAtIndex(std::size_t index) const
{
    // Casting null gives null, so a bad index needs no check of its own here.
    return dynamic_cast<Dictionary*>(objectAtIndex(index));
}

Array* Array::arrayAtIndex(std::size_t index) const
{
    return dynamic_cast<Array*>(objectAtIndex(index));
}

const std::string& Array::valueAtIndex(std::size_t index) const
{
    const auto* text = dynamic_cast<const String*>(objectAtIndex(index));
    return text ? text->text() : emptyText;
}

Array* Array::deepCopy() const
{
    Array* copy = createWithCapacity(objects_.size());
    // The array retains each copied container, which therefore outlives the pool's next drain. The
    // recursion ends only if no container holds itself, directly or through others.
    for (Object* object : objects_)
        copy->addObject(deepCopyElement(object));
    return copy;
}

Object* deepCopyElement(Object* object)
{
    if (const auto* dictionary = dynamic_cast<const Dictionary*>(object))
        return dictionary->deepCopy();
    if (const auto* array = dynamic_cast<const Array*>(object))
        return array->deepCopy();
    return object;
}

} // namespace eng
