#pragma once

#include <jansson.h>

#include <cstdint>

namespace eng {
class Dictionary;
}

class ZRMapBuilding;
class ZRMapScene;

// Makes every building, from a type code and a level or from a server record, over the
// building configuration "BuildingConfig.plist": one entry per configuration key, with the
// kind's area, pictures, sounds and its "property" per level (decorations and obstacles:
// one entry each, their properties keyed by server kind). The file is read on first use and
// held for the process. GL thread only.
class ZRMapBuildingFactory {
public:
    // The whole configuration, configuration key -> entry; the first call reads the file
    // through the search paths, so a downloaded copy wins. Never null: a missing or broken
    // file leaves it empty (logged).
    static eng::Dictionary* shareBuildingConfig();

    // The configuration key of a kind: one of the twenty building keys, "decoration" for
    // 0x12001 to 0x1200B, "obstacle" for 0x14001 to 0x14007; null for every other code.
    static const char* getBuildingKeyTypeByType(int typeCode);
    // The kind's configuration entry; null for a code without key or a key without entry.
    static eng::Dictionary* getBuildingConfigByType(int typeCode);
    // entry["property"][level as decimal text]; null when any step is missing.
    static eng::Dictionary* getPropertyByTypeAndLevel(int typeCode, int32_t level);

    // A new building of that kind, initialised from its entry at that level. The caller owns
    // the one reference it is born with. Null for a code without key, and (logged) for a key
    // the configuration has no entry for.
    static ZRMapBuilding* createMapBuilding(int typeCode, int32_t level);
    // The building of a server record: its "kind" and "level" make it, then it joins the
    // scene and reads the rest of the record. Null, with an error line, for a record whose
    // kind names no building, whose level lies outside 1 to the kind's "max_level", or
    // whose "x" and "y" do not put the whole building on the map; the caller owns the
    // reference.
    static ZRMapBuilding* createMapBuilding(const json_t& record, ZRMapScene* scene);

    // Forgets the loaded configuration, so the next use reads the file again: for tests
    // that change the search paths.
    static void purgeConfig();
};
