#include "Role/ZRRoleConfigCache.h"

#include <cstdio>

#include "Data/ZRResourcesManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

ZRRoleConfigCache* ZRRoleConfigCache::getInstance()
{
    static ZRRoleConfigCache* instance = new ZRRoleConfigCache;
    return instance;
}

eng::Dictionary* ZRRoleConfigCache::getRoleConfigDict(int kind, int level)
{
    const int speedBonus = ZRResourcesManager::getInstance()->getMovementSpeedPlusByRoleType(kind);
    char key[48];
    std::snprintf(key, sizeof key, "%d_%d_%d", kind, level, speedBonus);
    const auto found = configs_.find(key);
    if (found != configs_.end())
        return found->second.get();
    return getRoleConfig(kind, level, key);
}

eng::Dictionary* ZRRoleConfigCache::getRoleConfig(int kind, int level, const std::string& key)
{
    char filename[48];
    std::snprintf(filename, sizeof filename, "role_%d_config.plist", kind);
    eng::Dictionary* config = eng::PropertyList::dictionaryFromFile(filename);
    if (!config) {
        eng::logError("ZRRoleConfigCache: no troop configuration for kind %d level %d (%s)", kind, level, filename);
        return nullptr;
    }
    configs_[key].reset(config);
    return config;
}
