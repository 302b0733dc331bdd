#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class Array;

// Retained objects keyed by text, kept in insertion order. Setting a key that is already
// present replaces its object and moves the key to the end, as a remove and add would.
// Scalars read from property lists are Strings; the typed reads (valueForKey, intForKey ...)
// see only String entries and treat anything else as missing. The dictionary must not be
// changed while a range-for walks it.
class Dictionary : public Object {
public:
    struct Entry {
        std::string key;
        Object* object; // null marks a removed slot, skipped by iteration
    };

    class Iterator {
    public:
        Iterator(const Entry* position, const Entry* end) : position_(position), end_(end) { skipRemoved(); }
        const Entry& operator*() const { return *position_; }
        const Entry* operator->() const { return position_; }
        Iterator& operator++()
        {
            ++position_;
            skipRemoved();
            return *this;
        }
        bool operator==(const Iterator& other) const { return position_ == other.position_; }

    private:
        void skipRemoved()
        {
            while (position_ != end_ && !position_->object)
                ++position_;
        }
        const Entry* position_;
        const Entry* end_;
    };

    static Dictionary* create();
    ~Dictionary() override;

    std::size_t count() const { return slots_.size(); }

    // A null object is logged and ignored.
    void setObject(Object* object, std::string_view key);
    void removeObjectForKey(std::string_view key);
    void removeAllObjects();

    // Null when the key is absent.
    Object* objectForKey(std::string_view key) const;
    // "" when the key is absent or its object is not a String.
    const std::string& valueForKey(std::string_view key) const;
    // The conversions of the text valueForKey gives: 0, false and 0 for a missing key.
    int intForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;
    // Null when absent or not of that type.
    Dictionary* dictionaryForKey(std::string_view key) const;
    Array* arrayForKey(std::string_view key) const;

    // In iteration order.
    std::vector<std::string> allKeys() const;

    // A new dictionary (in the release pool) in the same order, whose arrays and
    // dictionaries are copied deeply; scalars are immutable and shared.
    Dictionary* deepCopy() const;

    Iterator begin() const { return {entries_.data(), entries_.data() + entries_.size()}; }
    Iterator end() const { return {entries_.data() + entries_.size(), entries_.data() + entries_.size()}; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    Dictionary() = default;
    // Empties a slot and hands back its object; the caller releases it once the
    // dictionary is consistent again, since a release may run code that reads it.
    Object* detachSlot(std::size_t slot);
    void compactIfSparse();

    // Removal leaves a hole in entries_ so that the other keys keep their slots; holes are
    // squeezed out once they outnumber the live entries.
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> slots_;
};

} // namespace eng
