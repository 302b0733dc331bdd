#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RetainPtr.h"

namespace eng {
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

    // Forgets every configuration, so the next requests read the files again: for tests
    // that change the search paths.
    void purge();

    // The frame delay of the run animations: 10 / (movement speed + bonus) seconds.
    static float runFrameDelay(int movementSpeed, int speedBonus);

private:
    ZRRoleConfigCache() = default;

    // Reads the file, adapts it and stores it under the key; reached only on a miss.
    eng::Dictionary* getRoleConfig(int kind, int level, int speedBonus, const std::string& key);
    static void adaptAnimations(eng::Dictionary& config, int kind, int level, int speedBonus);

    std::unordered_map<std::string, eng::RetainPtr<eng::Dictionary>> configs_;
};
