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
class ZRRoleConfigCache {
public:
    static ZRRoleConfigCache* getInstance();

    // The cached configuration, loaded on a miss; null when the file cannot be read.
    // The cache owns the dictionary: callers neither retain nor change it.
    eng::Dictionary* getRoleConfigDict(int kind, int level);

private:
    ZRRoleConfigCache() = default;

    // Reads the file and stores it under the key; reached only on a miss.
    eng::Dictionary* getRoleConfig(int kind, int level, const std::string& key);

    std::unordered_map<std::string, eng::RetainPtr<eng::Dictionary>> configs_;
};
