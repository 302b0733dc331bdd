#pragma once

// Type codes shared by every subsystem, and the tests and conversions over them.
//
// A type code is a 32-bit signed integer: the object class in bits 16 and up, the group in
// bits 8-15 (exactly one bit for a real object) and the kind within the group in bits 0-7,
// counted from 1. A code whose low byte is 0 is a pattern naming whole groups.

enum ZR_MAP_OBJECT_TYPE : int {
    ZR_MAP_OBJECT_BUILDING = 0x10000,
    ZR_MAP_OBJECT_NPC = 0x20000,
    ZR_MAP_OBJECT_BULLET = 0x40000,
};

enum ZR_MAP_SUBTYPE_BUILDING : int {
    ZR_BUILDING_GROUP_BASE = 0x10100,
    ZR_BUILDING_HALL = 0x10101,
    ZR_BUILDING_BARRACK = 0x10102,
    ZR_BUILDING_ARMY_CAMP = 0x10103,
    ZR_BUILDING_LABORATORY = 0x10104,
    ZR_BUILDING_BUILDER_HUT = 0x10105,
    ZR_BUILDING_WALL = 0x10106,

    ZR_BUILDING_GROUP_PRODUCTION = 0x10200,
    ZR_BUILDING_GOLD_MINE = 0x10201,
    ZR_BUILDING_SUN_WELL = 0x10202,

    ZR_BUILDING_GROUP_STORAGE = 0x10400,
    ZR_BUILDING_GOLD_STORAGE = 0x10401,
    ZR_BUILDING_WATER_STORAGE = 0x10402,

    ZR_BUILDING_GROUP_DEFENSE = 0x10800,
    ZR_BUILDING_CANNON = 0x10801,
    ZR_BUILDING_MORTAR = 0x10802,
    ZR_BUILDING_ARCHER_TOWER = 0x10803,
    ZR_BUILDING_AIR_DEFENSE = 0x10804,
    // 0x10805 and 0x10806 are reserved defence kinds: no configuration, no server kind.
    ZR_BUILDING_LIGHTNING_TOWER = 0x10807,
    ZR_BUILDING_FIRE_TOWER = 0x10808,
    ZR_BUILDING_BLIZZARD_TOWER = 0x10809,

    ZR_BUILDING_GROUP_TRAP = 0x11000,
    ZR_BUILDING_BOMB = 0x11001,
    ZR_BUILDING_TRAP = 0x11002,
    ZR_BUILDING_SUPER_BOMB = 0x11003,

    // Eleven decorations, 0x12001 to 0x1200B.
    ZR_BUILDING_GROUP_DECORATION = 0x12000,
    ZR_BUILDING_DECORATION_FIRST = 0x12001,
    ZR_BUILDING_DECORATION_LAST = 0x1200B,

    // Seven obstacles, 0x14001 to 0x14007.
    ZR_BUILDING_GROUP_OBSTACLE = 0x14000,
    ZR_BUILDING_OBSTACLE_FIRST = 0x14001,
    ZR_BUILDING_OBSTACLE_LAST = 0x14007,
};

enum ZR_MAP_SUBTYPE_NPC : int {
    ZR_NPC_GROUP_CIVILIAN = 0x20100,
    ZR_NPC_WORKER = 0x20101,
    ZR_NPC_CIVILIAN = 0x20102,

    ZR_NPC_GROUP_GROUND = 0x20200,
    ZR_NPC_INFANTRY = 0x20201,
    ZR_NPC_MUSKETEER = 0x20202,
    ZR_NPC_THIEF = 0x20203,
    ZR_NPC_HEAVY_INFANTRY = 0x20204,
    ZR_NPC_DEMOLITION_RAT = 0x20205,
    ZR_NPC_GUNNER = 0x20206,
    ZR_NPC_WAR_LORD = 0x20207,

    ZR_NPC_GROUP_AIR = 0x20400,
    ZR_NPC_GRIFFIN_RIDER = 0x20401,
    ZR_NPC_PRIEST = 0x20402,
    ZR_NPC_DRAGON = 0x20403,
};

// Unit kinds; the kind is also the number of the unit's troop configuration file.
enum ZR_ROLE_TYPE : int {
    ZR_ROLE_NONE = 0,
    ZR_ROLE_INFANTRY = 1,
    ZR_ROLE_MUSKETEER = 2,
    ZR_ROLE_THIEF = 3,
    ZR_ROLE_HEAVY_INFANTRY = 4,
    ZR_ROLE_DEMOLITION_RAT = 5,
    ZR_ROLE_GRIFFIN_RIDER = 6,
    ZR_ROLE_GUNNER = 7,
    ZR_ROLE_PRIEST = 8,
    ZR_ROLE_DRAGON = 9,
    ZR_ROLE_WAR_LORD = 10,
    ZR_ROLE_CIVILIAN = 998,
    ZR_ROLE_WORKER = 999,
};

// The four technology lines, in the order of the technology configuration.
enum MAIN_TECHNOLOGY : int {
    MAIN_TECHNOLOGY_COLLECT = 0,
    MAIN_TECHNOLOGY_TRAIN = 1,
    MAIN_TECHNOLOGY_DEFEND = 2,
    MAIN_TECHNOLOGY_ATTACK = 3,
};

// Keys under which the player store keeps the last payload of each push kind.
enum NOTIFYS_DATA_ID : int {
    NOTIFYS_DATA_MESSAGE_UNREAD = 21,
    NOTIFYS_DATA_PURCHASE = 22,
    NOTIFYS_DATA_VIP = 23,
    NOTIFYS_DATA_CLAN_CHAT = 24,
    NOTIFYS_DATA_CLAN_JOINED = 25,
    NOTIFYS_DATA_CLAN_DESTROYED = 26,
    NOTIFYS_DATA_BROADCAST = 27,
    NOTIFYS_DATA_CLAN_KICKED = 28,
    NOTIFYS_DATA_CLAN_WAR_UPDATE = 29,
    NOTIFYS_DATA_CLAN_WAR_END = 30,
    NOTIFYS_DATA_CLAN_WAR_REVIVE = 31,
};

// Login progress kept in the player store.
enum LOGIN_STEP : int {
    LOGIN_STEP_NONE = 0,
    LOGIN_STEP_START_LAYER = 1,
    LOGIN_STEP_LOGIN_ACTIVITY = 2,
    LOGIN_STEP_LOGIN_DONE = 3,
};

// How the clan-war world map was opened: choosing a position before the war, or the war map.
enum MAP_MODEL : int {
    MAP_MODEL_CHOOSE_POSITION = 0,
    MAP_MODEL_WAR = 1,
};

// The configuration key of a building kind; null for obstacles, reserved kinds, patterns
// and every non-building code.
const char* buildingTypeToBuildingTypeChar(int type);

// The server names buildings by its own kind numbers. An unknown server kind becomes the
// bare building class, which equals no kind; an unknown code becomes 0.
int serverBuildingTypeToClientBuildingType(int serverKind);
int clientBuildingTypeToServerBuildingType(int type);

// A pattern with a non-zero low byte matches that code only; one with a zero low byte
// matches every kind of the groups it names. The class bits take no part in a group match.
bool buildingTypeEqualType(int type, int pattern);
bool buildingTypeNotEqualType(int type, int pattern);
bool NPCTypeEqualType(int type, int pattern);
bool NPCTypeNotEqualType(int type, int pattern);

bool objectTypeEqualType(int type, int objectClass);
bool objectTypeIsBuilding(int type);
bool objectTypeIsNPC(int type);

// False for walls, traps, decorations and obstacles: the buildings a raid need not destroy.
bool buildingCanAttack(int type);

// "s01" ... "s10" (exact, case-sensitive) give kinds 1 ... 10; any other text gives 0.
ZR_ROLE_TYPE soldierTypeOfServerToClient(const char* serverCode);
// The reverse: kinds 1 ... 10 give "s01" ... "s10", the codes of training and research
// requests; every other kind (the civilians included) gives null.
const char* soldierTypeOfClientToServer(int kind);

// The display name of a trainable kind; "未知" for every other value.
const char* RoleTypeToChar(int kind);
