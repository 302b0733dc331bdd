/*
 * Reads the player's figures from the resources manager into a JSON tree and prints it as a single
 * line. The helpers build the nested army, troop and technology values, and the report takes over
 * each one, so releasing the report at the end releases the whole tree.
 */
#include "ShellPlayerReport.h"

#include <jansson.h>

#include <cstdlib>

#include "Data/ZRResourcesManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"

namespace {

// Army entries are looked up under the keys "1" to "10", while technology types run from 0 to 3.
constexpr int TroopKinds = 10;
constexpr int MainTechnologies = 4;

// Troop kind (decimal text) to its count, for the kinds the army holds.
json_t* armyOf(const ZRResourcesManager& store)
{
    json_t* army = json_object();
    const eng::Dictionary* entries = store.getArmy();
    // Without army entries the loop does not run and the result is an empty object.
    for (int kind = 1; entries && kind <= TroopKinds; ++kind) {
        const std::string key = std::to_string(kind);
        const eng::Dictionary* entry = entries->dictionaryForKey(key);
        // A missing entry, a missing "cnt" or one that is not an Integer gives null here, and that
        // kind is left out just as a count of 0 is.
        const auto* count = entry ? dynamic_cast<const eng::Integer*>(entry->objectForKey("cnt")) : nullptr;
        if (count && count->value() > 0)
            json_object_set_new(army, key.c_str(), json_integer(count->value()));
    }
    return army;
}

json_t* troopLevelsOf(const ZRResourcesManager& store)
{
    json_t* levels = json_array();
    const eng::Array* troops = store.getTroopsLevel();
    for (std::size_t index = 0; troops && index < troops->count(); ++index) {
        const auto* level = dynamic_cast<const eng::Integer*>(troops->objectAtIndex(index));
        // A value that is not an Integer still adds a 0, so later levels keep their places: 3,
        // unreadable, 5 becomes [3,0,5].
        json_array_append_new(levels, json_integer(level ? level->value() : 0));
    }
    return levels;
}

json_t* technologyLevelsOf(const ZRResourcesManager& store)
{
    json_t* levels = json_array();
    for (int type = 0; type < MainTechnologies; ++type)
        json_array_append_new(levels, json_integer(store.getTechnologyLevelByType(static_cast<MAIN_TECHNOLOGY>(type))));
    return levels;
}

} // namespace

std::string ShellPlayerReport::describe()
{
    const ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    json_t* report = json_object();
    json_object_set_new(report, "id", json_integer(store.getPlayerID()));
    json_object_set_new(report, "init", json_integer(store.getGuideStep()));
    json_object_set_new(report, "gold", json_integer(store.getCurrentGold()));
    // Some keys differ from the store's own names: energy is written as elixir, diamond as gem,
    // quartz as crystal and trophies as rank.
    json_object_set_new(report, "elixir", json_integer(store.getCurrentEnergy()));
    json_object_set_new(report, "gem", json_integer(store.getCurrentDiamond()));
    json_object_set_new(report, "crystal", json_integer(store.getCurrentQuartz()));
    json_object_set_new(report, "maxGold", json_integer(store.getMaxGoldStorage()));
    json_object_set_new(report, "maxElixir", json_integer(store.getMaxEnergyStorage()));
    json_object_set_new(report, "freeFammer", json_integer(store.getFreeBuilder()));
    json_object_set_new(report, "totalFammer", json_integer(store.getTotalBuilder()));
    json_object_set_new(report, "rank", json_integer(store.getCurrentTrophies()));
    json_object_set_new(report, "vip", json_integer(store.getVipDate()));
    json_object_set_new(report, "hall", json_integer(store.getHallLevel()));
    json_object_set_new(report, "army", armyOf(store));
    json_object_set_new(report, "tech", troopLevelsOf(store));
    json_object_set_new(report, "main_tech", technologyLevelsOf(store));
    // Sorted keys and compact form give equal figures the same text, which can be compared
    // directly.
    char* text = json_dumps(report, JSON_COMPACT | JSON_SORT_KEYS);
    // json_dumps returns null on failure; the line is then an empty object, still valid JSON.
    std::string line = text ? text : "{}";
    // The text belongs to the caller and has been copied into the line by now.
    std::free(text);
    json_decref(report);
    return line;
}
