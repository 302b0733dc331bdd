/*
 * Reads and edits one hole of the rune list through a borrowed element pointer. isActive gates
 * getRuneId and setRuneId, and the two searches build a temporary view per position and stop at
 * the first match.
 */
#include "Data/RuneHoleRecord.h"

#include "Data/ZRJson.h"

RuneHoleRecord::RuneHoleRecord(const json_t* holes, int hole)
{
    if (hole >= 0 && json_is_array(holes))
        hole_ = json_array_get(holes, static_cast<size_t>(hole));
    if (!json_is_object(hole_))
        hole_ = nullptr;
}

bool RuneHoleRecord::isActive() const
{
    int actived = 0;
    return hole_ && jsonReadInt(hole_, "actived", actived) && actived != 0;
}

std::string RuneHoleRecord::getRuneId() const
{
    // A locked hole reports no rune even if its "id" holds text.
    const char* id = isActive() ? jsonReadString(hole_, "id") : nullptr;
    return id ? id : "";
}

int RuneHoleRecord::getPrice() const
{
    int price = 0;
    jsonReadInt(hole_, "price", price);
    return price;
}

bool RuneHoleRecord::setRuneId(const std::string& id)
{
    if (!isActive())
        return false;
    // The text is made first, so a failed conversion leaves the old rune in place.
    json_t* text = json_string(id.c_str());
    if (!text)
        return false;
    json_object_set_new(hole_, "id", text);
    return true;
}

void RuneHoleRecord::activate()
{
    if (!hole_)
        return;
    json_object_set_new(hole_, "actived", json_integer(1));
    json_object_set_new(hole_, "id", json_string(""));
}

int RuneHoleRecord::findEmptyHole(const json_t* holes)
{
    for (size_t index = 0; index < json_array_size(holes); ++index) {
        const RuneHoleRecord hole(holes, static_cast<int>(index));
        if (hole.isActive() && hole.getRuneId().empty())
            return static_cast<int>(index);
    }
    return -1;
}

int RuneHoleRecord::findLockedHole(const json_t* holes)
{
    for (size_t index = 0; index < json_array_size(holes); ++index) {
        // An element that is not an object counts as locked here too, and activate leaves it
        // unchanged.
        if (!RuneHoleRecord(holes, static_cast<int>(index)).isActive())
            return static_cast<int>(index);
    }
    return -1;
}
