#pragma once

#include <jansson.h>

#include <string>

// One hole of the player's inlaid-rune list, a JSON array of holes in hole order (position 0
// to 4 is the hole's number): "actived" 0 locked, any other value open; "id" the rune set in
// it ("" for none); "price" the gems that open it. Filled holes also carry "rune_type",
// "level", "type", "name" and "next_level_pid", copied from the bag configuration. A view of
// an element of the store's own list: changes are changes of the player's state.
class RuneHoleRecord {
public:
    // Hole number `hole` of the list; a view of nothing when the list lacks it.
    RuneHoleRecord(const json_t* holes, int hole);

    bool exists() const { return hole_ != nullptr; }
    bool isActive() const;
    // "" for an empty, locked or missing hole.
    std::string getRuneId() const;
    bool hasRune() const { return isActive() && !getRuneId().empty(); }
    int getPrice() const;

    // Only an open hole takes a rune; true when it did.
    bool setRuneId(const std::string& id);
    // Opens the hole, empty.
    void activate();

    // The first open hole without a rune, or -1.
    static int findEmptyHole(const json_t* holes);
    // The first locked hole in list order, or -1.
    static int findLockedHole(const json_t* holes);
    // True when no hole is locked, for an empty or missing list too.
    static bool allActive(const json_t* holes) { return findLockedHole(holes) < 0; }

private:
    json_t* hole_ = nullptr;
};
