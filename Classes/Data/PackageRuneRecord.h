#pragma once

#include <jansson.h>

#include <string>

namespace eng {
class Dictionary;
}

// One kind of rune in the bag, an element of the store's bag-rune list (a JSON array):
// "id" the rune's item id, "cnt" how many the bag holds, "type" (contains "rune") and
// "name"; records made here also carry "level", "next_level_pid" and "rune_type" from the
// bag configuration. The operations change the store's own list: the player's state.
class PackageRuneRecord {
public:
    // Record `position` of the list; a view of nothing past its end.
    PackageRuneRecord(const json_t* runes, int position);

    bool exists() const { return record_ != nullptr; }
    // "" for a missing record.
    std::string getId() const;
    int getCount() const;

    // Takes one rune out of record `position`: a count of 1 removes the record (those behind
    // move up), a larger one goes down by one. False for no record or a count below 1.
    static bool takeOne(json_t* runes, int position);
    // Puts one rune of the id back: every record of that id counts one more; without one, a
    // new record of count 1 goes to the front, completed from the id's configuration entry
    // (the item configuration `items`, which may lack it).
    static void putBack(json_t* runes, const std::string& id, const eng::Dictionary* items);
    // A new record of one rune (a new reference).
    static json_t* createRecord(const std::string& id, const eng::Dictionary* items);

private:
    json_t* record_ = nullptr;
};
