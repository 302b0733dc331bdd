#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class Dictionary;

// An ordered list of retained objects. Out-of-range indices and null objects are logged
// and ignored, so bad data never takes the game down. The array must not be changed while
// a range-for walks it.
class Array : public Object {
public:
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    static Array* create();
    // The capacity only reserves room; the array still grows past it.
    static Array* createWithCapacity(std::size_t capacity);
    ~Array() override;

    std::size_t count() const { return objects_.size(); }

    void addObject(Object* object);
    // Index 0 inserts at the front and index count() appends.
    void insertObject(Object* object, std::size_t index);
    // Removes the first occurrence, if any.
    void removeObject(Object* object);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects();

    // Null when the index is out of range.
    Object* objectAtIndex(std::size_t index) const;
    // Null when empty.
    Object* lastObject() const;
    bool containsObject(const Object* object) const;
    // NotFound when absent.
    std::size_t indexOfObject(const Object* object) const;
    // A uniformly chosen element, drawn from Random::current(); repeated calls may return
    // the same one. Null when empty.
    Object* randomObject() const;

    // Typed reads: null (or "") when the index is out of range or the element is not of that type.
    Dictionary* dictionaryAtIndex(std::size_t index) const;
    Array* arrayAtIndex(std::size_t index) const;
    const std::string& valueAtIndex(std::size_t index) const;

    // A new array (in the release pool) whose arrays and dictionaries are copied deeply;
    // scalars are immutable and shared.
    Array* deepCopy() const;

    Object* const* begin() const { return objects_.data(); }
    Object* const* end() const { return objects_.data() + objects_.size(); }

private:
    Array() = default;

    std::vector<Object*> objects_;
};

// How containers copy an element: arrays and dictionaries are copied deeply (the copy is
// in the release pool); anything else is immutable and returned as it is.
Object* deepCopyElement(Object* object);

} // namespace eng
