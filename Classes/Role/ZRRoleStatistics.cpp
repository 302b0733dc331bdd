/*
 * Turns a configuration's text and numbers into the plain values a unit starts with. Base values
 * are read first, additions of the requested level are put on top, and words are mapped to the
 * game's constants by their beginning.
 */
#include "Role/ZRRoleStatistics.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Data/ZRTypes.h"
#include "engine/base/Dictionary.h"

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix, the empty one included, does not match.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

int targetsOf(const std::string& text)
{
    if (startsWith(text, "ground"))
        return ZR_NPC_GROUP_GROUND;
    if (startsWith(text, "air"))
        return ZR_NPC_GROUP_AIR;
    // Any other text means units of both groups are not told apart: the general constant is the
    // default, so a misspelt word lands here without a report.
    return ZR_MAP_OBJECT_NPC;
}

int favoriteTargetOf(const std::string& text)
{
    if (startsWith(text, "defenses"))
        return ZR_BUILDING_GROUP_DEFENSE;
    if (startsWith(text, "resources"))
        return ZR_BUILDING_GROUP_PRODUCTION;
    if (startsWith(text, "wall"))
        return ZR_BUILDING_WALL;
    return ZR_MAP_OBJECT_BUILDING;
}

} // namespace

std::optional<ZRRoleStatistics> ZRRoleStatistics::read(const eng::Dictionary* config, int level)
{
    const eng::Dictionary* base = config ? config->dictionaryForKey("property_base") : nullptr;
    if (!base)
        return std::nullopt;
    char levelKey[24];
    std::snprintf(levelKey, sizeof levelKey, "level_%d", level);
    const eng::Dictionary* levels = config->dictionaryForKey("property_level");
    const eng::Dictionary* atLevel = levels ? levels->dictionaryForKey(levelKey) : nullptr;
    // A missing level adds 0, leaving the base values. Only the requested level's addition counts,
    // not the sum of those below it: 100 base hit points with a "hitpoints_plus" of 25 at level 3
    // make 125.
    const auto levelPlus = [atLevel](const char* key) { return atLevel ? atLevel->intForKey(key) : 0; };

    ZRRoleStatistics statistics;
    statistics.trainingTime = base->intForKey("training_time");
    statistics.trainingCost = base->intForKey("training_cost") + levelPlus("training_cost_plus");
    statistics.housingSpace = base->intForKey("housing_space");
    statistics.hitPoints = base->intForKey("hitpoints") + levelPlus("hitpoints_plus");
    statistics.damage = base->intForKey("damage") + levelPlus("damage_plus");
    statistics.movementSpeed = base->intForKey("movement_speed");
    statistics.attackDistance = base->intForKey("attack_distance");
    statistics.damageArea = base->intForKey("damage_area");
    // Only a text beginning with "single" gives 0; everything else is taken as area damage.
    statistics.damageType = startsWith(base->valueForKey("damage_type"), "single") ? 0 : 1;
    statistics.targets = targetsOf(base->valueForKey("targets"));
    statistics.favoriteTarget = favoriteTargetOf(base->valueForKey("favorite_target"));
    statistics.favoriteMultiple = base->floatForKey("favorite_multiple");
    return statistics;
}
