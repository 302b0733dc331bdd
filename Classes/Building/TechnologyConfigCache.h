#pragma once

#include "engine/base/RetainPtr.h"

namespace eng {
class Dictionary;
}

// The technology and item configuration, read once per process and kept unchanged.
class TechnologyConfigCache {
public:
    static TechnologyConfigCache* getInstance();

    // The item catalogue of "bag_info_config.plist": item id -> item entry. The first call
    // reads the file; a missing or broken file leaves an empty catalogue. Never null; the
    // cache owns it.
    eng::Dictionary* getBagConfigDict();

private:
    TechnologyConfigCache() = default;

    eng::RetainPtr<eng::Dictionary> bagConfig_;
};
