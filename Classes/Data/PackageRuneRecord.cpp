/*
 * Edits the bag's rune list in place through short-lived views of single elements. The constructor
 * turns a bad position or a non-object element into a null record; takeOne and putBack build such
 * views to read a count before they write the new one.
 */
#include "Data/PackageRuneRecord.h"

#include "Data/ZRJson.h"
#include "engine/base/Dictionary.h"

namespace {

void setText(json_t* record, const char* key, const std::string& text)
{
    // json_string gives null for text that is not valid UTF-8; the key is then left out.
    if (json_t* value = json_string(text.c_str()))
        json_object_set_new(record, key, value);
}

} // namespace

PackageRuneRecord::PackageRuneRecord(const json_t* runes, int position)
{
    if (position >= 0 && json_is_array(runes))
        record_ = json_array_get(runes, static_cast<size_t>(position));
    if (!json_is_object(record_))
        record_ = nullptr;
}

std::string PackageRuneRecord::getId() const
{
    const char* id = jsonReadString(record_, "id");
    return id ? id : "";
}

int PackageRuneRecord::getCount() const
{
    int count = 0;
    jsonReadInt(record_, "cnt", count);
    return count;
}

bool PackageRuneRecord::takeOne(json_t* runes, int position)
{
    const PackageRuneRecord record(runes, position);
    const int count = record.getCount();
    if (!record.exists() || count < 1)
        return false;
    // Removal drops the list's reference to the element, so the view must not be read afterwards.
    // With a count of 3 the record stays and "cnt" becomes 2.
    if (count == 1)
        json_array_remove(runes, static_cast<size_t>(position));
    else
        json_object_set_new(record.record_, "cnt", json_integer(count - 1));
    return true;
}

void PackageRuneRecord::putBack(json_t* runes, const std::string& id, const eng::Dictionary* items)
{
    if (!json_is_array(runes))
        return;
    bool found = false;
    for (size_t index = 0; index < json_array_size(runes); ++index) {
        const PackageRuneRecord record(runes, static_cast<int>(index));
        if (!record.exists() || record.getId() != id)
            continue;
        json_object_set_new(record.record_, "cnt", json_integer(record.getCount() + 1));
        found = true;
    }
    // The list takes over the new record's reference, so nothing is released here.
    if (!found)
        json_array_insert_new(runes, 0, createRecord(id, items));
}

json_t* PackageRuneRecord::createRecord(const std::string& id, const eng::Dictionary* items)
{
    json_t* record = json_object();
    json_object_set_new(record, "cnt", json_integer(1));
    setText(record, "id", id);
    setText(record, "type", "rune");
    const eng::Dictionary* item = items ? items->dictionaryForKey(id) : nullptr;
    // Without a configuration entry the record holds just "cnt", "id" and "type".
    if (!item)
        return record;
    json_object_set_new(record, "level", json_integer(item->intForKey("level")));
    setText(record, "name", item->valueForKey("name"));
    setText(record, "next_level_pid", item->valueForKey("next_level_pid"));
    json_object_set_new(record, "rune_type", json_integer(item->intForKey("rune_type")));
    return record;
}
