/*
 * Reads two property lists on first request and hands out the same parsed objects afterwards. Both
 * getters work alike: look in the member, parse if it is null, and put an empty container in place
 * of a failed read.
 */
#include "Building/TechnologyConfigCache.h"

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

namespace {
constexpr const char* technologyConfigFile = "TechnologyConfig.plist";
constexpr const char* bagConfigFile = "bag_info_config.plist";
}

TechnologyConfigCache* TechnologyConfigCache::getInstance()
{
    // Created on the first call and never deleted, so it stays usable until the process ends.
    static TechnologyConfigCache* instance = new TechnologyConfigCache;
    return instance;
}

eng::Array* TechnologyConfigCache::getTechnologyConfigDict()
{
    // Arrays are held under "ID_" and the name of their file.
    eng::RetainPtr<eng::Array>& technologies = arrays_[std::string("ID_") + technologyConfigFile];
    // An empty array from a failed read is not null either, so the file is not tried again before
    // purge.
    if (!technologies) {
        eng::Array* parsed = eng::PropertyList::arrayFromFile(technologyConfigFile);
        if (!parsed) {
            eng::logError("TechnologyConfigCache: %s could not be read; no technology has effects",
                          technologyConfigFile);
            parsed = eng::Array::create();
        }
        technologies.reset(parsed);
    }
    return technologies.get();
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

void TechnologyConfigCache::purge()
{
    // A pointer obtained earlier must not be used after this unless its holder keeps a reference
    // of its own.
    arrays_.clear();
    bagConfig_.reset();
}
