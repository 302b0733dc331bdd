#pragma once

#include <map>
#include <string>

#include "engine/base/RetainPtr.h"

namespace eng {
class Array;
class Dictionary;
}

// The technology and item configuration, each file read once per process and then kept
// unchanged. Callers never release what they get. GL thread only.
class TechnologyConfigCache {
public:
    static TechnologyConfigCache* getInstance();

    // The four main technologies of "TechnologyConfig.plist", indexed by MAIN_TECHNOLOGY;
    // each entry's "levels" maps a level ("1" to "10") to a dictionary with its "effect".
    // The first call reads the file; a missing or broken file leaves an empty array. Never
    // null; the cache owns it.
    eng::Array* getTechnologyConfigDict();

    // The item catalogue of "bag_info_config.plist": item id -> item entry. The first call
    // reads the file; a missing or broken file leaves an empty catalogue. Never null; the
    // cache owns it.
    eng::Dictionary* getBagConfigDict();

    // Forgets both files, so the next calls read them again: for tests that change the
    // search paths.
    void purge();

private:
    TechnologyConfigCache() = default;

    // Parsed arrays by the name of the file they came from.
    std::map<std::string, eng::RetainPtr<eng::Array>> arrays_;
    eng::RetainPtr<eng::Dictionary> bagConfig_;
};
