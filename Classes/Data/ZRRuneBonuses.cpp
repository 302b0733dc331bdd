// The numbers the player store derives rather than stores: rune bonuses, rune records,
// housing space and gem prices.

#include "Data/ZRResourcesManager.h"

#include <cstdio>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRJson.h"
#include "Role/ZRRoleConfigCache.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

namespace {

// These values are compared with the "rune_type" numbers of the rune records, so they must agree
// with the item configuration; a changed value makes its runes stop matching.
enum RuneType {
    RUNE_ARMY_CAMP_CAPACITY = 1,
    RUNE_TROOP_HIT_POINTS = 2,
    RUNE_TROOP_MOVEMENT_SPEED = 3,
    RUNE_DEFENSE_ATTACK_RANGE = 4,
    RUNE_TROOP_ATTACK = 5,
    RUNE_DEFENSE_ATTACK = 6,
};

// Decides how an effect key is read: for these types it is a troop code, for the defence types a
// building key.
bool runeServesTroops(int runeType)
{
    return runeType == RUNE_TROOP_HIT_POINTS || runeType == RUNE_TROOP_MOVEMENT_SPEED ||
           runeType == RUNE_TROOP_ATTACK;
}

// For these types the effect holds a second dictionary keyed by level. Movement speed and attack
// range hold a plain number, so their getters can pass level 0.
bool runeDependsOnLevel(int runeType)
{
    return runeType == RUNE_TROOP_HIT_POINTS || runeType == RUNE_TROOP_ATTACK || runeType == RUNE_DEFENSE_ATTACK;
}

// The item id of a set rune; null for an empty hole.
const char* setRuneId(const json_t* hole)
{
    const char* id = jsonReadString(hole, "id");
    return id && *id ? id : nullptr;
}

// An effect dictionary names the one troop code or building key it serves.
bool effectServes(const std::string& effectKey, int runeType, int target)
{
    if (runeServesTroops(runeType))
        return soldierTypeOfServerToClient(effectKey.c_str()) == target;
    // A type without a key yields null, which must not reach the string comparison; such a target
    // is served by no rune.
    const char* buildingKey = buildingTypeToBuildingTypeChar(target);
    return buildingKey && effectKey == buildingKey;
}

// jansson returns null for text that is not valid UTF-8; the record then keeps whatever it had
// under the key.
void setText(json_t* record, const char* key, const std::string& text)
{
    json_t* value = json_string(text.c_str());
    if (!value) {
        eng::logError("rune record: \"%s\" of the item configuration is not UTF-8; left out", key);
        return;
    }
    // The call takes over the reference to value, so nothing is released here.
    json_object_set_new(record, key, value);
}

} // namespace

// Walks the holes in array order. Empty holes, other types, unknown items and effects for another
// target are passed over, but once type and target fit, the answer is final, even a 0 because
// there is no level dictionary. jansson treats a null mainRune_ as an empty array, which gives 0.
int ZRResourcesManager::runeBonus(int runeType, int target, int level) const
{
    eng::Dictionary* items = TechnologyConfigCache::getInstance()->getBagConfigDict();
    size_t index = 0;
    const json_t* hole = nullptr;
    json_array_foreach(mainRune_, index, hole) {
        const char* id = setRuneId(hole);
        int holeRuneType = 0;
        // updateCurrentRuneInfo() writes "rune_type" into the record; a rune that has no such
        // number is skipped.
        if (!id || !jsonReadInt(hole, "rune_type", holeRuneType) || holeRuneType != runeType)
            continue;
        const eng::Dictionary* item = items->dictionaryForKey(id);
        if (!item || !item->objectForKey("effect"))
            continue;
        // Here "effect" is itself the number, so this return has to come before the dictionary
        // read below.
        if (runeType == RUNE_ARMY_CAMP_CAPACITY)
            return item->intForKey("effect");
        const eng::Dictionary* effect = item->dictionaryForKey("effect");
        if (!effect || effect->begin() == effect->end())
            continue;
        // Just the first entry is examined; further keys in the same effect would be ignored.
        const std::string& effectKey = effect->begin()->key;
        if (!effectServes(effectKey, runeType, target))
            continue;
        if (!runeDependsOnLevel(runeType))
            return effect->intForKey(effectKey);
        // Levels are text keys: level 7 is looked up as "7".
        const eng::Dictionary* byLevel = effect->dictionaryForKey(effectKey);
        char levelKey[16];
        std::snprintf(levelKey, sizeof levelKey, "%d", level);
        return byLevel ? byLevel->intForKey(levelKey) : 0;
    }
    return 0;
}

int ZRResourcesManager::getArmyCampsCapacityPlus() const
{
    return runeBonus(RUNE_ARMY_CAMP_CAPACITY, 0, 0);
}

int ZRResourcesManager::getHPPlusByRoleType(int kind, int level) const
{
    return runeBonus(RUNE_TROOP_HIT_POINTS, kind, level);
}

int ZRResourcesManager::getMovementSpeedPlusByRoleType(int kind) const
{
    return runeBonus(RUNE_TROOP_MOVEMENT_SPEED, kind, 0);
}

int ZRResourcesManager::getAttackPlusByRoleType(int kind, int level) const
{
    return runeBonus(RUNE_TROOP_ATTACK, kind, level);
}

int ZRResourcesManager::getAttackRangePlusByBuildingType(int type) const
{
    return runeBonus(RUNE_DEFENSE_ATTACK_RANGE, type, 0);
}

int ZRResourcesManager::getAttackPlusByBuildingType(int type, int level) const
{
    return runeBonus(RUNE_DEFENSE_ATTACK, type, level);
}

void ZRResourcesManager::updateCurrentRuneInfo()
{
    eng::Dictionary* items = TechnologyConfigCache::getInstance()->getBagConfigDict();
    size_t index = 0;
    json_t* hole = nullptr;
    json_array_foreach(mainRune_, index, hole) {
        // id points into the record's own string. It stays valid through the writes below because
        // none of them replaces "id".
        const char* id = setRuneId(hole);
        if (!id)
            continue;
        const eng::Dictionary* item = items->dictionaryForKey(id);
        if (!item) {
            // The record stays as it was, and the remaining runes are still completed.
            eng::logError("rune %s is not in the item configuration", id);
            continue;
        }
        json_object_set_new(hole, "rune_type", json_integer(item->intForKey("rune_type")));
        json_object_set_new(hole, "level", json_integer(item->intForKey("level")));
        setText(hole, "type", item->valueForKey("type"));
        setText(hole, "name", item->valueForKey("name"));
        setText(hole, "next_level_pid", item->valueForKey("next_level_pid"));
    }
}

// Returns 0 when the configuration or its "property_base" is missing, so a caller cannot tell that
// from a troop taking no space.
int ZRResourcesManager::getSoldierHousingSpace(ZR_ROLE_TYPE kind, int level)
{
    const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, level);
    const eng::Dictionary* base = config ? config->dictionaryForKey("property_base") : nullptr;
    return base ? base->intForKey("housing_space") : 0;
}

int ZRResourcesManager::conversionGoldToDiamond(int gold)
{
    // Gold per gem, indexed by town-hall level - 1; any other level uses the first rate.
    static const int rateByHallLevel[] = {700, 800, 900, 1000, 1150, 1500, 2000, 2500, 3000, 3000};
    constexpr int levels = sizeof(rateByHallLevel) / sizeof(rateByHallLevel[0]);
    // The level comes from the player's own store, even when another base is being visited.
    const int hallLevel = getInstance()->getHallLevel();
    const int rate = hallLevel >= 1 && hallLevel <= levels ? rateByHallLevel[hallLevel - 1] : rateByHallLevel[0];
    // The fraction is cut off before 1 is added, so an exact multiple also pays the extra gem: at
    // level 3, 1800 gold gives 1800 / 900 + 1 = 3. Zero gold costs 1, and the line below keeps
    // negative amounts at 1 too.
    const int gems = static_cast<int>(static_cast<double>(gold) / rate) + 1;
    return gems < 1 ? 1 : gems;
}

int ZRResourcesManager::conversionEnergyToDiamond(int elixir)
{
    return conversionGoldToDiamond(elixir);
}

int ZRResourcesManager::conversionTimeToDiamond(int seconds)
{
    // Negative time is damaged data; left alone, part of that range divides by zero.
    if (seconds < 0)
        seconds = 0;
    const float minutes = static_cast<float>(seconds) / 60.0f;
    // The price per minute falls as time grows. For 3600 seconds, 60 / (0.1 + 3) + 1 is about
    // 20.35, so 20 gems; 0 seconds costs 1.
    return static_cast<int>(minutes / (minutes / 600.0f + 3.0f) + 1.0f);
}
