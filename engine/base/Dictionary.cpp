/*
 * Stores entries in a vector in insertion order, with a hash map from each key to its entry's
 * index. Replacing or removing a key empties the old entry in place, which keeps the other indices
 * valid; compactIfSparse later closes the gaps and rewrites the map. A live entry owns one
 * reference, and a replaced or removed object is released as the last step, when vector and map
 * agree again.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace eng {

namespace {

const std::string emptyText;

// Below this many holes compaction is not worth a pass over the entries.
constexpr std::size_t MinimumHolesToCompact = 16;

} // namespace

Dictionary* Dictionary::create()
{
    return autoreleasedOrNull(new Dictionary(), true);
}

Dictionary::~Dictionary()
{
    removeAllObjects();
}

void Dictionary::setObject(Object* object, std::string_view key)
{
    if (!object) {
        logError("Dictionary: refused to set a null object for key \"%.*s\"",
                 static_cast<int>(key.size()), key.data());
        return;
    }
    // Retain first: the new object may be the one already stored under the key.
    object->retain();
    std::string ownedKey(key); // the view may point into an entry that is about to change
    Object* replaced = nullptr;
    const auto found = slots_.find(ownedKey);
    if (found != slots_.end()) {
        replaced = detachSlot(found->second);
        // The index that the push_back below is about to fill.
        found->second = entries_.size();
    } else {
        slots_.emplace(ownedKey, entries_.size());
    }
    entries_.push_back({std::move(ownedKey), object});
    compactIfSparse();
    if (replaced)
        replaced->release();
}

void Dictionary::removeObjectForKey(std::string_view key)
{
    const auto found = slots_.find(key);
    if (found == slots_.end())
        return;
    Object* removed = detachSlot(found->second);
    // Erased by iterator, not by key: the view may point at the entry text that detachSlot has
    // just cleared.
    slots_.erase(found);
    compactIfSparse();
    removed->release();
}

void Dictionary::removeAllObjects()
{
    std::vector<Entry> removed;
    removed.swap(entries_);
    slots_.clear();
    for (const Entry& entry : removed) {
        if (entry.object)
            entry.object->release();
    }
}

// Leaves slots_ alone, so the caller must repoint or erase the key before anything looks it up or
// compacts.
Object* Dictionary::detachSlot(std::size_t slot)
{
    Object* object = entries_[slot].object;
    entries_[slot].object = nullptr;
    entries_[slot].key.clear();
    return object;
}

// Every live entry must have its key in slots_ here, as the loop uses the lookup unchecked. With
// 10 live entries the 16th hole starts a compaction; with 40 it takes 41 holes.
void Dictionary::compactIfSparse()
{
    const std::size_t holes = entries_.size() - slots_.size();
    if (holes < MinimumHolesToCompact || holes <= slots_.size())
        return;
    std::size_t next = 0;
    for (Entry& entry : entries_) {
        if (!entry.object)
            continue;
        // Looked up before the move below, which takes the key's text away.
        slots_.find(entry.key)->second = next;
        // Entries ahead of the first hole are already in place, and a string must not be moved
        // onto itself.
        if (&entries_[next] != &entry)
            entries_[next] = std::move(entry);
        ++next;
    }
    // The tail still holds pointers that were moved forward. It is cut off without a release,
    // because those references now belong to the earlier entries.
    entries_.resize(next);
}

Object* Dictionary::objectForKey(std::string_view key) const
{
    const auto found = slots_.find(key);
    return found == slots_.end() ? nullptr : entries_[found->second].object;
}

const std::string& Dictionary::valueForKey(std::string_view key) const
{
    const auto* text = dynamic_cast<const String*>(objectForKey(key));
    return text ? text->text() : emptyText;
}

int Dictionary::intForKey(std::string_view key) const
{
    return textToInt(valueForKey(key));
}

bool Dictionary::boolForKey(std::string_view key) const
{
    return textToBool(valueForKey(key));
}

float Dictionary::floatForKey(std::string_view key) const
{
    return textToFloat(valueForKey(key));
}

Dictionary* Dictionary::dictionaryForKey(std::string_view key) const
{
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(std::string_view key) const
{
    return dynamic_cast<Array*>(objectForKey(key));
}

std::vector<std::string> Dictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(slots_.size());
    for (const Entry& entry : *this)
        keys.push_back(entry.key);
    return keys;
}

Dictionary* Dictionary::deepCopy() const
{
    Dictionary* copy = create();
    copy->entries_.reserve(slots_.size());
    for (const Entry& entry : *this)
        copy->setObject(deepCopyElement(entry.object), entry.key);
    return copy;
}

} // namespace eng
