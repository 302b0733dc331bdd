#pragma once

#include <jansson.h>

#include <cstdint>

namespace eng {
class Dictionary;
}

class ZRMapBuilding;
class ZRMapScene;

// Makes buildings from their type and level, or from a server record, over the building
// configuration ("BuildingConfig.plist": one entry per building key with "width", "height",
// "image_path", "music" and the per-level "property"). The file is read once per process.
class ZRMapBuildingFactory {
public:
    // Null for a type without a building class or without a configuration entry (logged).
    // The caller owns the one reference the building is born with.
    static ZRMapBuilding* createMapBuilding(int typeCode, int32_t level);
    // Reads "kind" and "level", makes the building, links it to the scene and lets it read
    // the rest of the record. Null for a record that names no building (logged).
    static ZRMapBuilding* createMapBuilding(const json_t& record, ZRMapScene* scene);

    // The configuration of the type at that level; null when there is none.
    static eng::Dictionary* getPropertyByTypeAndLevel(int typeCode, int32_t level);

    // Forgets the loaded configuration, so that the next call reads the file again.
    static void purgeConfig();

private:
    static eng::Dictionary* configEntry(int typeCode);
};
