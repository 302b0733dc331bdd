#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "Data/ZRTypes.h"
#include "Role/ZRRoleFacingTable.h"
#include "Role/ZRRoleStatistics.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Animation;
class Dictionary;
}

// The troop configuration of each unit kind ("role_<kind>_config.plist"), cached per kind,
// level and the player's movement-speed rune bonus for that kind, so that a change of the
// player's runes makes the next request read a fresh copy. Entries are never removed.
//
// Each copy is adapted to its level and bonus on loading: the art level replaces the
// placeholder in every frame name, the run animations get the frame delay of the walking
// speed, and every animation is added a second time under "<name>_<kind>_<level>", the name
// the units play, so kinds and levels never collide in the animation cache.
class ZRRoleConfigCache {
public:
    static ZRRoleConfigCache* getInstance();

    // The cached configuration, loaded on a miss; null when the file cannot be read.
    // The cache owns the dictionary: callers neither retain nor change it.
    eng::Dictionary* getRoleConfigDict(int kind, int level);
    // The same with its animations in the animation cache. They are added on the first
    // request and again only when the animation cache no longer holds this copy's (it was
    // emptied, or another speed bonus's copy took the same names): a unit made every frame
    // does not rebuild them.
    eng::Dictionary* getRoleConfigWithAnimations(int kind, int level);

    // The facings of the kind and level read from `config`: one table for all the units made
    // from a configuration the cache holds for that kind and level; otherwise (one read
    // before a purge, say) a table of its own.
    ZRRoleFacingTable* getFacingTable(ZR_ROLE_TYPE kind, int level, eng::Dictionary* config);
    // The statistics of the kind and level in `config`: read when the cache loaded it, since
    // its holders do not change it; read now from any other configuration.
    std::optional<ZRRoleStatistics> getStatistics(ZR_ROLE_TYPE kind, int level, const eng::Dictionary* config) const;

    // Forgets every configuration, so the next requests read the files again: for tests
    // that change the search paths.
    void purge();

    // The frame delay of the run animations: 10 / (movement speed + bonus) seconds.
    static float runFrameDelay(int movementSpeed, int speedBonus);

private:
    struct Key {
        int kind;
        int level;
        int speedBonus;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        eng::RetainPtr<eng::Dictionary> config;
        // The stand animation the animation cache held when this copy's were last added;
        // held, so no later animation can take its address.
        eng::RetainPtr<eng::Animation> addedStand;
        // The animation cache's change count when it was last seen to hold this copy's
        // animations: while the count stays, it still holds them.
        std::optional<std::uint64_t> animationsSeen;
        // Made on the first unit's request.
        eng::RetainPtr<ZRRoleFacingTable> facings;
        // Read on loading: the cache's copy is not changed afterwards.
        std::optional<ZRRoleStatistics> statistics;
        ZR_ROLE_TYPE kind = ZR_ROLE_INFANTRY;
        int level = 0;
    };

    ZRRoleConfigCache() = default;

    // The entry of the kind and level at the player's bonus; null without a configuration.
    Entry* entryFor(int kind, int level);
    // The entry holding `config` for the kind and level; null for any other configuration.
    Entry* entryHolding(ZR_ROLE_TYPE kind, int level, const eng::Dictionary* config) const;
    // Reads the file, adapts it and stores it under the key; reached only on a miss. Null
    // when the file cannot be read or its configuration is refused.
    Entry* getRoleConfig(const Key& key);
    static void adaptAnimations(eng::Dictionary& config, int kind, int level, int speedBonus);

    std::map<Key, Entry> configs_;
    // The entries holding a configuration, by it: a unit made from one finds its facings
    // table without building the key again.
    std::unordered_map<const eng::Dictionary*, Entry*> entriesByConfig_;
};
