#pragma once

#include "Data/ZRTypes.h"
#include "Map/ZRMapObject.h"

// What the battle controller asks of an object's kind, read from its type code. Each answer
// also says which class the object is where a cast follows it.
namespace ZRBattleObjectKinds {

inline bool isActive(const ZRMapObject* object)
{
    return object && object->getActive();
}

inline bool isUnit(const ZRMapObject* object)
{
    return object && objectTypeEqualType(object->getTypeCode(), ZR_MAP_OBJECT_NPC);
}

// Only buildings carry the building class in their type code (the object manager files them
// by it), so this alone says that an object is a ZRMapBuilding.
inline bool isBuilding(const ZRMapObject* object)
{
    return object && objectTypeEqualType(object->getTypeCode(), ZR_MAP_OBJECT_BUILDING);
}

inline bool isDefence(const ZRMapObject* object)
{
    return object && buildingTypeEqualType(object->getTypeCode(), ZR_BUILDING_GROUP_DEFENSE);
}

inline bool isTrap(const ZRMapObject* object)
{
    return object && buildingTypeEqualType(object->getTypeCode(), ZR_BUILDING_GROUP_TRAP);
}

inline bool isWall(const ZRMapObject* object)
{
    return object && object->getTypeCode() == ZR_BUILDING_WALL;
}

// A troop's target pattern: a unit group, or the bare unit class for any unit at all (which a
// group match alone would never take).
inline bool matchesTargets(const ZRMapObject& unit, int targets)
{
    return targets == ZR_MAP_OBJECT_NPC ? isUnit(&unit) : NPCTypeEqualType(unit.getTypeCode(), targets);
}

} // namespace ZRBattleObjectKinds
