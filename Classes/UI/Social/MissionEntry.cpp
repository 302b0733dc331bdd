/*
 * Answers questions about one mission record straight from its JSON and keeps no copy, so a call
 * sees the record as it stands now. The readings share integerOf and numberOf, which turn an
 * absent number into 0. markClaimed writes into the same record, after which state gives Claimed
 * for it.
 */
#include "UI/Social/MissionEntry.h"

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"

namespace MissionEntry {

namespace {

int integerOf(const json_t* object, const char* key)
{
    int value = 0;
    jsonReadInt(object, key, value);
    return value;
}

double numberOf(const json_t* object, const char* key)
{
    const json_t* value = json_object_get(object, key);
    return json_is_number(value) ? json_number_value(value) : 0;
}

} // namespace

// A record with completed 0 and rewarded 1 is still Unfinished, because completed is tested first.
State state(const json_t* mission)
{
    if (integerOf(mission, "completed") != 1)
        return State::Unfinished;
    return integerOf(mission, "rewarded") == 1 ? State::Claimed : State::Claimable;
}

int id(const json_t* mission)
{
    const char* text = jsonReadString(mission, "id");
    return text ? charToInt(text) : 0;
}

std::string description(const json_t* mission)
{
    std::string text;
    const json_t* conditions = json_object_get(mission, "list");
    for (std::size_t index = 0; index < json_array_size(conditions); ++index) {
        const char* desc = jsonReadString(json_array_get(conditions, index), "desc");
        // The comma depends on the position, not on the text: "a", a missing desc and "b" give
        // "a,,b".
        if (index > 0)
            text += ",";
        text += desc ? desc : "";
    }
    return text;
}

void progress(const json_t* mission, double& current, double& total)
{
    // Cleared first because the loop adds: conditions at 3 of 5 and 1 of 2 give 4 and 7.
    current = 0;
    total = 0;
    const json_t* conditions = json_object_get(mission, "list");
    for (std::size_t index = 0; index < json_array_size(conditions); ++index) {
        const json_t* condition = json_array_get(conditions, index);
        current += numberOf(condition, "curr");
        total += numberOf(condition, "max");
    }
}

int reward(const json_t* mission, const char* key)
{
    return integerOf(json_object_get(mission, "reward"), key);
}

void markClaimed(json_t* mission)
{
    if (!json_is_object(mission))
        return;
    json_object_set_new(mission, "rewarded", json_integer(1));
    json_object_set_new(mission, "completed", json_integer(1));
}

} // namespace MissionEntry
