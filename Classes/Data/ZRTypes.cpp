/*
 * Converts type codes of map objects to and from the server's building numbers and troop codes,
 * and tests type codes by group with bit masks. Buildings are looked up in one constant table,
 * searched from the top for either direction, while troops sit in a second table whose position
 * gives the unit kind. Decorations and obstacles have no table rows; they form unbroken number
 * ranges and convert by offset. No function keeps state, and the returned texts are string
 * literals that the caller must not free.
 */
#include "Data/ZRTypes.h"

#include <cstring>

namespace {

struct BuildingKind {
    int type;
    const char* configKey;
    int serverKind;
};

// Every building kind with a configuration key or a server kind. The builder hut's server
// kind 102 is an alias that is read but never written.
constexpr BuildingKind buildingKinds[] = {
    {ZR_BUILDING_HALL, "hall", 100},
    {ZR_BUILDING_BARRACK, "barrack", 500},
    {ZR_BUILDING_ARMY_CAMP, "army_camp", 501},
    {ZR_BUILDING_LABORATORY, "laboratory", 502},
    {ZR_BUILDING_BUILDER_HUT, "builder_hut", 101},
    {ZR_BUILDING_WALL, "wall", 400},
    {ZR_BUILDING_GOLD_MINE, "gold_mine", 200},
    {ZR_BUILDING_SUN_WELL, "sun_well", 201},
    {ZR_BUILDING_GOLD_STORAGE, "gold_storage", 300},
    {ZR_BUILDING_WATER_STORAGE, "water_storage", 301},
    {ZR_BUILDING_CANNON, "cannon", 401},
    {ZR_BUILDING_MORTAR, "motar", 404},
    {ZR_BUILDING_ARCHER_TOWER, "archer_tower", 402},
    {ZR_BUILDING_AIR_DEFENSE, "air_defense", 403},
    {ZR_BUILDING_LIGHTNING_TOWER, "lightning_tower", 408},
    {ZR_BUILDING_FIRE_TOWER, "fire_tower", 409},
    {ZR_BUILDING_BLIZZARD_TOWER, "blizzard_tower", 410},
    {ZR_BUILDING_BOMB, "bomb", 405},
    {ZR_BUILDING_TRAP, "trap", 406},
    {ZR_BUILDING_SUPER_BOMB, "super_bomb", 407},
};

constexpr int builderHutServerAlias = 102;
constexpr int firstDecorationServerKind = 600;
constexpr int firstObstacleServerKind = 700;
// Both ends belong to the range, hence the + 1: 0x1200B - 0x12001 + 1 = 11, which makes server
// kinds 600 to 610 decorations.
constexpr int decorationCount = ZR_BUILDING_DECORATION_LAST - ZR_BUILDING_DECORATION_FIRST + 1;
constexpr int obstacleCount = ZR_BUILDING_OBSTACLE_LAST - ZR_BUILDING_OBSTACLE_FIRST + 1;

bool isDecoration(int type)
{
    return type >= ZR_BUILDING_DECORATION_FIRST && type <= ZR_BUILDING_DECORATION_LAST;
}

bool isObstacle(int type)
{
    return type >= ZR_BUILDING_OBSTACLE_FIRST && type <= ZR_BUILDING_OBSTACLE_LAST;
}

const BuildingKind* findKindByType(int type)
{
    for (const BuildingKind& kind : buildingKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

// The pattern's low byte chooses the test. With 0x10801 the code must be equal; with 0x10800 a
// cannon passes because 0x10801 & 0x10800 & 0xFF00 leaves 0x0800. A pattern may join several
// groups, and one shared bit is enough.
bool typeMatchesPattern(int type, int pattern)
{
    if ((pattern & 0xFF) != 0)
        return type == pattern;
    return (type & pattern & 0xFF00) != 0;
}

struct TroopName {
    const char* serverCode;
    const char* displayName;
};

// Indexed by unit kind - 1.
constexpr TroopName troopNames[] = {
    {"s01", "步兵"},
    {"s02", "火枪手"},
    {"s03", "盗贼"},
    {"s04", "重甲兵"},
    {"s05", "爆破鼠"},
    {"s06", "狮鹫骑士"},
    {"s07", "火炮手"},
    {"s08", "祭师"},
    {"s09", "龙"},
    {"s10", "战争之王"},
};

constexpr int troopKindCount = sizeof(troopNames) / sizeof(troopNames[0]);

} // namespace

const char* buildingTypeToBuildingTypeChar(int type)
{
    if (isDecoration(type))
        return "decoration";
    const BuildingKind* kind = findKindByType(type);
    return kind ? kind->configKey : nullptr;
}

int serverBuildingTypeToClientBuildingType(int serverKind)
{
    // 102 has no row in the table, so without this test it would end as the bare building class. A
    // hut read as 102 is written back as 101.
    if (serverKind == builderHutServerAlias)
        return ZR_BUILDING_BUILDER_HUT;
    for (const BuildingKind& kind : buildingKinds) {
        if (kind.serverKind == serverKind)
            return kind.type;
    }
    // A kind below 600 gives a negative index and fails the range test; 605 gives index 5 and so
    // 0x12006.
    int decorationIndex = serverKind - firstDecorationServerKind;
    if (decorationIndex >= 0 && decorationIndex < decorationCount)
        return ZR_BUILDING_DECORATION_FIRST + decorationIndex;
    int obstacleIndex = serverKind - firstObstacleServerKind;
    if (obstacleIndex >= 0 && obstacleIndex < obstacleCount)
        return ZR_BUILDING_OBSTACLE_FIRST + obstacleIndex;
    return ZR_MAP_OBJECT_BUILDING;
}

int clientBuildingTypeToServerBuildingType(int type)
{
    if (isDecoration(type))
        return firstDecorationServerKind + (type - ZR_BUILDING_DECORATION_FIRST);
    if (isObstacle(type))
        return firstObstacleServerKind + (type - ZR_BUILDING_OBSTACLE_FIRST);
    const BuildingKind* kind = findKindByType(type);
    return kind ? kind->serverKind : 0;
}

bool buildingTypeEqualType(int type, int pattern)
{
    return typeMatchesPattern(type, pattern);
}

bool buildingTypeNotEqualType(int type, int pattern)
{
    return !buildingTypeEqualType(type, pattern);
}

bool NPCTypeEqualType(int type, int pattern)
{
    return typeMatchesPattern(type, pattern);
}

bool NPCTypeNotEqualType(int type, int pattern)
{
    return !NPCTypeEqualType(type, pattern);
}

bool objectTypeEqualType(int type, int objectClass)
{
    return (type >> 16) == (objectClass >> 16);
}

bool objectTypeIsBuilding(int type)
{
    return (type & ZR_MAP_OBJECT_BUILDING) != 0;
}

bool objectTypeIsNPC(int type)
{
    return (type & ZR_MAP_OBJECT_NPC) != 0;
}

bool buildingCanAttack(int type)
{
    // The combined low byte is zero, so this is a group match: a trap 0x11002 shares bit 0x1000
    // and is excluded. The wall needs its own test because it shares its group with the hall and
    // the barrack.
    constexpr int notTargetGroups =
        ZR_BUILDING_GROUP_TRAP | ZR_BUILDING_GROUP_DECORATION | ZR_BUILDING_GROUP_OBSTACLE;
    return type != ZR_BUILDING_WALL && buildingTypeNotEqualType(type, notTargetGroups);
}

ZR_ROLE_TYPE soldierTypeOfServerToClient(const char* serverCode)
{
    if (!serverCode)
        return ZR_ROLE_NONE;
    // The table position gives the kind: "s03" is found at index 2 and becomes 3.
    for (int index = 0; index < troopKindCount; ++index) {
        if (std::strcmp(serverCode, troopNames[index].serverCode) == 0)
            return static_cast<ZR_ROLE_TYPE>(index + 1);
    }
    return ZR_ROLE_NONE;
}

const char* soldierTypeOfClientToServer(int kind)
{
    if (kind >= 1 && kind <= troopKindCount)
        return troopNames[kind - 1].serverCode;
    return nullptr;
}

const char* RoleTypeToChar(int kind)
{
    if (kind >= 1 && kind <= troopKindCount)
        return troopNames[kind - 1].displayName;
    return "未知";
}
