/*
 * Two JSON documents, one flat and one nested, become maps with the same keys, so comparing the
 * maps shows any figure that differs.
 */
#include "jni/RoadFigures.h"

#include <cstdlib>
#include <vector>

namespace RoadFigures {

namespace {

const std::vector<const char*> PlayerFields = {"id",     "init",      "gold",       "elixir",      "gem",
                                               "crystal", "maxGold",  "maxElixir", "freeFammer", "totalFammer",
                                               "rank",   "vip"};

} // namespace

std::string text(const json_t* value)
{
    // JSON_ENCODE_ANY lets a bare number or string be dumped, not just an object or array. A field
    // that is absent arrives as null, fails to dump and reads as an empty string.
    char* dumped = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = dumped ? dumped : "";
    std::free(dumped);
    return result;
}

Figures ofStore(const json_t* store)
{
    Figures figures;
    for (const char* field : PlayerFields)
        figures[field] = text(json_object_get(store, field));
    figures["army"] = text(json_object_get(store, "army"));
    return figures;
}

Figures ofServer(const json_t* model)
{
    Figures figures;
    const json_t* player = json_object_get(model, "player");
    for (const char* field : PlayerFields)
        figures[field] = text(json_object_get(player, field));
    json_t* army = json_object();
    std::size_t index;
    json_t* each;
    json_array_foreach(json_object_get(model, "army"), index, each) {
        // Counts 0 for type 1 and 5 for type 2 give {"2":5}. The set takes its own reference, so
        // only the new object is released below.
        if (json_integer_value(json_object_get(each, "cnt")) > 0)
            json_object_set(army, std::to_string(json_integer_value(json_object_get(each, "type"))).c_str(),
                            json_object_get(each, "cnt"));
    }
    figures["army"] = text(army);
    json_decref(army);
    return figures;
}

} // namespace RoadFigures
