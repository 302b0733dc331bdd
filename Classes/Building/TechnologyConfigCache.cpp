#include "Building/TechnologyConfigCache.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

namespace {
constexpr const char* bagConfigFile = "bag_info_config.plist";
}

TechnologyConfigCache* TechnologyConfigCache::getInstance()
{
    static TechnologyConfigCache* instance = new TechnologyConfigCache;
    return instance;
}

eng::Dictionary* TechnologyConfigCache::getBagConfigDict()
{
    if (!bagConfig_) {
        eng::Dictionary* catalogue = eng::PropertyList::dictionaryFromFile(bagConfigFile);
        if (!catalogue) {
            eng::logError("TechnologyConfigCache: %s could not be read; no items are known", bagConfigFile);
            catalogue = eng::Dictionary::create();
        }
        bagConfig_.reset(catalogue);
    }
    return bagConfig_.get();
}
