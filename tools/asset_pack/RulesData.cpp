#include "RulesData.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ItemWidgetPictures.h"
#include "PlistValue.h"
#include "ShopLists.h"

namespace {

constexpr int HallMaxLevel = 10;
constexpr int TroopMaxLevel = 6;
constexpr int TechnologyLevels = 10;
constexpr int ResourceGold = 0;
constexpr int ResourceWater = 1;
constexpr int ResourceGem = 100;
constexpr int ResourceCrystal = 101;
const char* const ClickSound = "music/btn_pickup_1.wav";
const char* const ShotSound = "music/shot.wav";
const char* const HitSound = "music/hit.wav";
const char* const RuinSound = "music/ruin.wav";
const char* const RewardSound = "music/task_done.wav";

const char* const Facings[] = {"up", "up_right", "right", "down_right", "down", "down_left", "left", "up_left"};

// A troop kind's own figures. Training follows from them: every place a unit takes in the
// camps costs 30 seconds, and 20 elixir times the kind's number, so later kinds cost more.
struct TroopKind {
    int kind;
    const char* name;
    int hitpoints;
    int damage;
    int housingSpace;
    int movementSpeed;
    int attackDistance;  // range units, 100 to a tile
    const char* favoriteTarget;
    const char* targets;
    const char* damageType;
};

// Kinds 1 to 10 carry the names the game shows for them; 998 and 999 are the civilians and
// the builder huts' workers, who walk the map but never fight.
const TroopKind Troops[] = {
    {1, "步兵", 60, 10, 1, 16, 100, "none", "ground", "single"},
    {2, "火枪手", 30, 9, 1, 20, 400, "none", "both", "single"},
    {3, "盗贼", 100, 24, 4, 28, 100, "resources", "ground", "single"},
    {4, "重甲兵", 450, 15, 5, 10, 100, "defenses", "ground", "single"},
    {5, "爆破鼠", 30, 20, 2, 24, 100, "wall", "ground", "area"},
    {6, "狮鹫骑士", 200, 30, 5, 12, 100, "defenses", "ground", "area"},
    {7, "火炮手", 75, 45, 3, 14, 300, "none", "ground", "area"},
    // A healer's damage is negative: its hits heal the wounded troops it aims at.
    {8, "祭师", 420, -30, 6, 14, 400, "none", "both", "single"},
    {9, "龙", 1500, 120, 10, 14, 300, "none", "both", "area"},
    {10, "战争之王", 720, 300, 12, 14, 100, "none", "ground", "single"},
    {998, "平民", 80, 0, 0, 16, 0, "none", "ground", "single"},
    {999, "工人", 100, 0, 0, 12, 0, "none", "ground", "single"},
};

int trainingTimeOf(const TroopKind& troop)
{
    return 30 * troop.housingSpace;
}

int trainingCostOf(const TroopKind& troop)
{
    return 20 * troop.housingSpace * troop.kind;
}

std::string pointText(int x, int y)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "{%d,%d}", x, y);
    return buffer;
}

// Hit points and shot origins around a footprint of the given size, in half design units.
// A longer barrel (reach) moves the shot origin outwards.
PlistValue offsetConfig(int size, int reach)
{
    PlistValue offsets = PlistValue::dictionary();
    const int dx[] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int dy[] = {1, 1, 0, -1, -1, -1, 0, 1};
    for (int i = 0; i < 8; ++i) {
        PlistValue& facing = offsets.child(Facings[i]);
        facing.set("hit", PlistValue::text(pointText(0, size * 7)));
        facing.set("shot", PlistValue::text(pointText(dx[i] * reach, size * 14 + dy[i] * reach / 2)));
    }
    return offsets;
}

PlistValue soundList(std::initializer_list<const char*> paths)
{
    PlistValue list = PlistValue::array();
    for (const char* path : paths)
        list.append(PlistValue::text(path));
    return list;
}

// Grows a first-level amount geometrically, rounded down to a tidy number. The rounding
// step only grows with the value, so the amounts never fall from one level to the next.
long long grown(long long first, double factor, int level)
{
    double value = static_cast<double>(first);
    for (int i = 1; i < level; ++i)
        value *= factor;
    const long long step = value >= 10000 ? 1000 : value >= 1000 ? 100 : value >= 100 ? 10 : 1;
    return static_cast<long long>(value / step) * step;
}

// How many of a kind the town hall allows at a hall level: none below the level that unlocks
// the kind, then a first count that grows by a step every few hall levels.
int allowedCount(const std::string& key, int hallLevel)
{
    struct Allowance {
        const char* key;
        int unlockedAt;
        int first;
        int step;
        int everyLevels;
    };
    static const Allowance Allowances[] = {
        {"gold_storage", 1, 1, 1, 3},    {"water_storage", 1, 1, 1, 3},  {"gold_mine", 1, 1, 1, 2},
        {"sun_well", 1, 1, 1, 2},        {"barrack", 1, 1, 1, 3},        {"army_camp", 1, 1, 1, 3},
        {"builder_hut", 1, 2, 1, 3},     {"laboratory", 2, 1, 0, 1},     {"wall", 2, 20, 20, 1},
        {"cannon", 1, 1, 1, 3},          {"archer_tower", 2, 1, 1, 2},   {"air_defense", 4, 1, 1, 2},
        {"lightning_tower", 6, 1, 1, 3}, {"fire_tower", 7, 1, 1, 3},     {"blizzard_tower", 8, 1, 1, 3},
        {"motar", 3, 1, 1, 2},           {"bomb", 3, 2, 2, 2},           {"super_bomb", 6, 1, 1, 2},
        {"trap", 4, 1, 1, 2},
    };
    for (const Allowance& allowance : Allowances) {
        if (key != allowance.key)
            continue;
        if (hallLevel < allowance.unlockedAt)
            return 0;
        return allowance.first + allowance.step * ((hallLevel - allowance.unlockedAt) / allowance.everyLevels);
    }
    return 0;
}

// The first hall level that allows the kind at all.
int unlockingHallLevel(const std::string& key)
{
    for (int hallLevel = 1; hallLevel <= HallMaxLevel; ++hallLevel)
        if (allowedCount(key, hallLevel) > 0)
            return hallLevel;
    return 1;
}

// The hall level a level needs: to reach hall level n the hall must stand at n - 1; the
// other kinds spread their levels from the unlocking hall level up to the last one.
int requiredHallLevel(const BuildingKind& kind, int level)
{
    if (std::string(kind.key) == "hall")
        return std::max(1, level - 1);
    const int unlock = unlockingHallLevel(kind.key);
    if (kind.maxLevel <= 1)
        return unlock;
    return unlock + (level - 1) * (HallMaxLevel - unlock) / (kind.maxLevel - 1);
}

// What a building is for. Its footprint and its top level follow from it by the rules below,
// not from figures of its own.
enum class Role { Hall, Troops, Builder, Resources, Defence, MagicTower, Wall, Trap };

struct RoledKind {
    const char* key;
    int typeCode;
    const char* title;
    Role role;
    Rgba colour;
};

const RoledKind RoledKinds[] = {
    {"hall", 0x10101, "主城", Role::Hall, {200, 120, 60, 255}},
    {"barrack", 0x10102, "兵营", Role::Troops, {170, 60, 60, 255}},
    {"army_camp", 0x10103, "军营", Role::Troops, {150, 110, 70, 255}},
    {"laboratory", 0x10104, "实验室", Role::Troops, {90, 110, 180, 255}},
    {"builder_hut", 0x10105, "工棚", Role::Builder, {160, 130, 90, 255}},
    {"wall", 0x10106, "城墙", Role::Wall, {130, 130, 140, 255}},
    {"gold_mine", 0x10201, "金矿", Role::Resources, {220, 180, 40, 255}},
    {"sun_well", 0x10202, "太阳井", Role::Resources, {200, 80, 200, 255}},
    {"gold_storage", 0x10401, "金库", Role::Resources, {240, 200, 60, 255}},
    {"water_storage", 0x10402, "蓄水瓶", Role::Resources, {220, 100, 220, 255}},
    {"cannon", 0x10801, "火炮", Role::Defence, {80, 80, 90, 255}},
    {"motar", 0x10802, "臼炮", Role::Defence, {110, 90, 70, 255}},
    {"archer_tower", 0x10803, "射手塔", Role::Defence, {140, 100, 60, 255}},
    {"air_defense", 0x10804, "防空塔", Role::Defence, {180, 60, 40, 255}},
    {"lightning_tower", 0x10807, "雷电魔法塔", Role::MagicTower, {90, 160, 230, 255}},
    {"fire_tower", 0x10808, "火焰魔法塔", Role::MagicTower, {230, 110, 40, 255}},
    {"blizzard_tower", 0x10809, "寒冰魔法塔", Role::MagicTower, {150, 220, 240, 255}},
    {"bomb", 0x11001, "地雷", Role::Trap, {60, 60, 60, 255}},
    {"trap", 0x11002, "陷阱", Role::Trap, {120, 100, 80, 255}},
    {"super_bomb", 0x11003, "大地雷", Role::Trap, {40, 40, 40, 255}},
};

// Footprints by role: the town hall, the heart of the base, stands on 3 x 3 tiles, and so does
// every building that fights or serves the troops (barracks, army camp, laboratory, defences,
// magic towers); what makes or keeps resources, and the builder hut, stands on 2 x 2; walls
// and the hidden traps take a single tile.
int footprintSide(Role role)
{
    switch (role) {
    case Role::Hall:
    case Role::Troops:
    case Role::Defence:
    case Role::MagicTower:
        return 3;
    case Role::Builder:
    case Role::Resources:
        return 2;
    case Role::Wall:
    case Role::Trap:
        return 1;
    }
    return 1;
}

// Top levels: the hall has HallMaxLevel levels and every other kind gains one level per hall
// level from the hall level that unlocks it, so each kind tops out with the top hall. The
// magic towers turn into one another at their level, so all three count from the first one's
// unlock; a builder hut's level is its number among the huts, up to the most the top hall allows.
int topLevelOf(const RoledKind& kind)
{
    if (kind.role == Role::Hall)
        return HallMaxLevel;
    if (kind.role == Role::Builder)
        return allowedCount(kind.key, HallMaxLevel);
    if (kind.role == Role::MagicTower)
        return HallMaxLevel + 1 - unlockingHallLevel("lightning_tower");
    return HallMaxLevel + 1 - unlockingHallLevel(kind.key);
}

int topLevelOfKey(const std::string& key)
{
    for (const RoledKind& kind : RoledKinds)
        if (key == kind.key)
            return topLevelOf(kind);
    return 1;
}

// The fighting numbers of a defence: fire rate in milliseconds, ranges in range units
// (100 to a tile), damage per second at the first level and its growth per level, and the
// freeze of a hit troop in milliseconds.
struct DefenceStats {
    const char* key;
    double fireRate;
    int range;
    int minRange;
    int firstDamage;
    double damageGrowth;
    int damageRange;
    const char* targetPrefer;
    int freezeDuration;
};

// Slow shots hit harder and reach further; the three magic towers reach least. A tower
// that shoots both troop classes names them as "ground,air", the form the panels read.
const DefenceStats Defences[] = {
    {"cannon", 1000, 800, 0, 10, 1.2, 0, "ground", 0},
    {"motar", 4000, 1000, 300, 8, 1.25, 120, "ground", 0},
    {"archer_tower", 1200, 900, 0, 8, 1.2, 0, "ground,air", 0},
    {"air_defense", 1500, 900, 0, 60, 1.25, 0, "air", 0},
    {"lightning_tower", 2500, 600, 0, 30, 1.3, 0, "ground,air", 0},
    {"fire_tower", 1500, 700, 0, 20, 1.3, 100, "ground", 0},
    {"blizzard_tower", 2000, 600, 0, 12, 1.3, 120, "ground,air", 1500},
};

// Traps hit once, every troop between the two ranges.
struct TrapStats {
    const char* key;
    int range;
    int minRange;
    int firstDamage;
    double damageGrowth;
    const char* targetPrefer;
};

const TrapStats Traps[] = {
    {"bomb", 120, 0, 25, 1.2, "ground"},
    {"trap", 100, 0, 200, 1.2, "ground"},
    {"super_bomb", 250, 0, 120, 1.25, "ground"},
};

const DefenceStats* defenceStats(const std::string& key)
{
    for (const DefenceStats& stats : Defences)
        if (key == stats.key)
            return &stats;
    return nullptr;
}

const TrapStats* trapStats(const std::string& key)
{
    for (const TrapStats& stats : Traps)
        if (key == stats.key)
            return &stats;
    return nullptr;
}

// The kinds bought with elixir; walls above level 8 take crystal; builder huts take gems; the
// rest costs gold.
int resourceTypeOf(const std::string& key, int level)
{
    if (key == "builder_hut")
        return ResourceGem;
    if (key == "wall")
        return level > 8 ? ResourceCrystal : ResourceGold;
    const bool paidInWater = key == "barrack" || key == "army_camp" || key == "laboratory" || key == "gold_mine" ||
                             key == "gold_storage";
    return paidInWater ? ResourceWater : ResourceGold;
}

// Kinds that the hall unlocks late start where the early kinds' levels have got to, so a
// level costs about what other buildings of the same hall level cost.
long long resourceCostOf(const std::string& key, int level)
{
    // The first hut comes with the base; each further one costs twice the one before.
    if (key == "builder_hut")
        return level == 1 ? 0 : 250LL << (level - 2);
    if (key == "wall")
        return level > 8 ? 50 * (level - 8) : grown(200, 2.3, level);
    return grown(250, 2.1, unlockingHallLevel(key) + level - 1);
}

// Walls rise at once; every other kind takes seconds at first and days at the top.
long long timeCostOf(const std::string& key, int level)
{
    if (key == "wall")
        return 0;
    // Every hut goes up as fast as the first: its level is only its number.
    const int step = key == "builder_hut" ? 1 : unlockingHallLevel(key) + level - 1;
    return step == 1 ? 10 : grown(600, 1.9, step);
}

PlistValue levelProperty(const BuildingKind& kind, int level)
{
    const std::string key = kind.key;
    PlistValue property = PlistValue::dictionary();
    property.set("time_cost", PlistValue::number(timeCostOf(key, level)));
    property.set("resource_type", PlistValue::number(resourceTypeOf(key, level)));
    property.set("resource_cost", PlistValue::number(resourceCostOf(key, level)));
    property.set("hitpoints", PlistValue::number(grown(kind.width * kind.width * 40 + 100, 1.18, level)));
    property.set("regenerate", PlistValue::number(60));
    property.set("hall_level", PlistValue::number(requiredHallLevel(kind, level)));
    if (key == "hall") {
        property.set("storage_gold_max", PlistValue::number(grown(1000, 2.3, level)));
        property.set("storage_water_max", PlistValue::number(grown(1000, 2.3, level)));
        for (const BuildingKind& other : buildingKinds())
            if (std::string(other.key) != "hall")
                property.set(other.key, PlistValue::number(allowedCount(other.key, level)));
    } else if (key == "gold_mine" || key == "sun_well") {
        property.set("generation_per_hour", PlistValue::number(grown(150, 1.3, level)));
        property.set("generation_max", PlistValue::number(grown(600, 1.6, level)));
    } else if (key == "gold_storage" || key == "water_storage") {
        property.set("storage_gold_max", PlistValue::number(grown(2000, 1.8, level)));
    } else if (key == "army_camp") {
        property.set("capacity", PlistValue::number(10 + 10 * level));
    } else if (key == "barrack") {
        property.set("max_training", PlistValue::number(15 + 10 * level));
        property.set("unlock_soldier", PlistValue::number(std::min(10, level)));
    } else if (const DefenceStats* defence = defenceStats(key)) {
        property.set("fire_rate", PlistValue::real(defence->fireRate));
        property.set("range", PlistValue::number(defence->range));
        property.set("min_range", PlistValue::number(defence->minRange));
        property.set("damage", PlistValue::number(grown(defence->firstDamage, defence->damageGrowth, level)));
        property.set("damage_range", PlistValue::number(defence->damageRange));
        property.set("target_prefer", PlistValue::text(defence->targetPrefer));
        property.set("freeze_duration", PlistValue::number(defence->freezeDuration));
    } else if (const TrapStats* trap = trapStats(key)) {
        property.set("fire_rate", PlistValue::real(1000));
        property.set("range", PlistValue::number(trap->range));
        property.set("min_range", PlistValue::number(trap->minRange));
        property.set("damage", PlistValue::number(grown(trap->firstDamage, trap->damageGrowth, level)));
        property.set("damage_range", PlistValue::number(trap->range));
        property.set("target_prefer", PlistValue::text(trap->targetPrefer));
    }
    return property;
}

// The body picture of a level: storages show their half-full picture of the level.
std::string bodyFrameOf(const BuildingKind& kind, int level)
{
    const std::string key = kind.key;
    if (key == "gold_storage")
        return storageFrame("reasury", level);
    if (key == "water_storage")
        return storageFrame("waterdish", level);
    return buildingBodyFrame(kind.key, pictureTier(level));
}

PlistValue imagePaths(const BuildingKind& kind)
{
    const std::string key = kind.key;
    const bool hidden = trapStats(key) != nullptr;
    const bool smallThing = kind.width == 1;
    PlistValue images = PlistValue::dictionary();
    images.set("ground", PlistValue::text(smallThing || hidden ? "" : groundFrame(kind.width, kind.height)));
    images.set("ground_fb", PlistValue::text(smallThing || hidden ? "" : groundFrame(kind.width, kind.height)));
    PlistValue& body = images.child("body");
    PlistValue& shadows = images.child("shadows");
    for (int level = 1; level <= kind.maxLevel; ++level) {
        const std::string levelKey = std::to_string(level);
        if (key == "wall") {
            PlistValue joints = PlistValue::array();
            for (int joint = 0; joint < 4; ++joint)
                joints.append(PlistValue::text(wallFrame(pictureTier(level), joint)));
            body.set(levelKey, std::move(joints));
        } else {
            body.set(levelKey, PlistValue::text(bodyFrameOf(kind, level)));
        }
        if (!smallThing && !hidden)
            shadows.set(levelKey, PlistValue::text(shadowFrame(kind.width)));
    }
    body.set("-1", PlistValue::text(ruinFrame(kind.width, kind.height)));
    images.set("shopimg", PlistValue::text(bodyFrameOf(kind, 1)));
    return images;
}

PlistValue buildingEntry(const BuildingKind& kind)
{
    const std::string key = kind.key;
    const DefenceStats* defence = defenceStats(key);
    const TrapStats* trap = trapStats(key);
    PlistValue entry = PlistValue::dictionary();
    entry.set("width", PlistValue::number(kind.width));
    entry.set("height", PlistValue::number(kind.height));
    entry.set("max_level", PlistValue::number(kind.maxLevel));
    entry.set("title", PlistValue::text(kind.title));
    entry.set("explain", PlistValue::text(std::string(kind.title) + "：升级后更加坚固，效果也更好。"));
    entry.set("image_path", imagePaths(kind));
    if (key == "cannon") {
        // The barrel grows with the level, so the cannon's shot origins are given per level.
        PlistValue& offsets = entry.child("offset_config");
        for (int level = 1; level <= kind.maxLevel; ++level)
            offsets.set(std::to_string(level), offsetConfig(kind.width, kind.width * 12 + pictureTier(level) * 4));
    } else {
        entry.set("offset_config", offsetConfig(kind.width, kind.width * 14));
    }
    const bool smallThing = kind.width == 1;
    entry.set("boomScale", PlistValue::real(key == "wall" ? 0.0 : smallThing ? 0.5 : kind.width / 3.0));
    entry.set("mistScale", PlistValue::real(smallThing ? 0.0 : kind.width / 4.0));
    PlistValue& music = entry.child("music");
    // A defence fires and its shot lands; a building struck down falls in ruins.
    music.set("attack", defence || trap ? soundList({ShotSound}) : PlistValue::array());
    music.set("attack_done", defence || trap ? soundList({HitSound}) : PlistValue::array());
    music.set("on_attack", PlistValue::array());
    music.set("dead", soundList({RuinSound}));
    music.set("on_selected", soundList({ClickSound}));
    const bool gathers = key == "gold_mine" || key == "sun_well" || key == "barrack";
    music.set("on_gather", gathers ? soundList({RewardSound}) : PlistValue::array());
    PlistValue& properties = entry.child("property");
    for (int level = 1; level <= kind.maxLevel; ++level)
        properties.set(std::to_string(level), levelProperty(kind, level));
    if (defence) {
        entry.set("target_prefer", PlistValue::text(defence->targetPrefer));
        // The firing flash, in the engine's animation layout, looked up as "<key>_attack".
        PlistValue& animations = entry.child("animations");
        animations.set(key + "_attack", frameAnimation(key + "_attack", AttackFrameCount, 0.08));
    }
    if (trap) {
        entry.set("target_prefer", PlistValue::text(trap->targetPrefer));
        PlistValue frames = PlistValue::array();
        for (int frame = 1; frame <= AttackFrameCount; ++frame)
            frames.append(PlistValue::text(attackFrame(key, frame)));
        entry.child("animation").set("attack", std::move(frames));
    }
    return entry;
}

// The names of decorations 600 to 610, which their shop cards show.
const char* const DecorationNames[] = {"花丛", "小松树", "石灯笼", "旗杆", "木栅栏", "石狮子",
                                       "喷泉", "英雄雕像", "瞭望旗台", "金色雕像", "胜利纪念碑"};

// Decorations and obstacles: one entry, keyed by server kind instead of level.
PlistValue kindsEntry(const char* title, int firstKind, int lastKind, bool decoration)
{
    PlistValue entry = PlistValue::dictionary();
    entry.set("max_level", PlistValue::number(1));
    entry.set("title", PlistValue::text(title));
    entry.set("explain", PlistValue::text(decoration ? "装点你的基地。" : "清除它可以腾出空地，偶尔还能找到宝石。"));
    PlistValue& images = entry.child("image_path");
    images.set("ground", PlistValue::text(""));
    images.set("ground_fb", PlistValue::text(""));
    PlistValue& body = images.child("body");
    PlistValue& properties = entry.child("property");
    for (int serverKind = firstKind; serverKind <= lastKind; ++serverKind) {
        const std::string kindKey = std::to_string(serverKind);
        const int size = decoration ? decorationSize(serverKind) : obstacleSize(serverKind);
        body.set(kindKey, PlistValue::text(decoration ? decorationFrame(serverKind) : obstacleFrame(serverKind)));
        PlistValue& property = properties.child(kindKey);
        property.set("width", PlistValue::number(size));
        property.set("height", PlistValue::number(size));
        property.set("time_cost", PlistValue::number(decoration ? 0 : 10 * size));
        property.set("resource_type", PlistValue::number(decoration ? ResourceGold : ResourceWater));
        property.set("resource_cost", PlistValue::number(decoration ? 1000 * (serverKind - firstKind + 1) : 100 * size));
        property.set("hitpoints", PlistValue::number(100));
        property.set("regenerate", PlistValue::number(0));
        property.set("hall_level", PlistValue::number(1));
        if (decoration) {
            property.set("max", PlistValue::number(serverKind - firstKind < 3 ? 10 : 1));
            property.set("name", PlistValue::text(DecorationNames[serverKind - firstKind]));
        }
    }
    // The shop shows each decoration by its own picture; obstacles are not sold. Children added
    // to the entry since may have moved its pictures' dictionary: it is looked up again.
    PlistValue& pictures = entry.child("image_path");
    if (decoration) {
        PlistValue& shopPictures = pictures.child("shopimg");
        for (int serverKind = firstKind; serverKind <= lastKind; ++serverKind)
            shopPictures.set(std::to_string(serverKind), PlistValue::text(decorationShopFrame(serverKind)));
    } else {
        pictures.set("shopimg", PlistValue::text(obstacleFrame(firstKind)));
    }
    entry.set("offset_config", offsetConfig(2, 28));
    entry.set("boomScale", PlistValue::real(0));
    entry.set("mistScale", PlistValue::real(0));
    PlistValue& music = entry.child("music");
    for (const char* list : {"attack", "attack_done", "on_attack", "dead", "on_selected", "on_gather"})
        music.set(list, PlistValue::array());
    return entry;
}

PlistValue buildingConfig()
{
    PlistValue config = PlistValue::dictionary();
    for (const BuildingKind& kind : buildingKinds())
        config.set(kind.key, buildingEntry(kind));
    config.set("decoration", kindsEntry("装饰", 600, 610, true));
    config.set("obstacle", kindsEntry("障碍物", 700, 706, false));
    return config;
}

// What the laboratory shows and charges for one level of a technology: its cost (the
// training line in elixir, attack in crystal from level 6, the others in gold), the gem price
// of a bought chance step, the success chance it starts from and may be raised to, and
// whether a failure from level 4 on can lower the level.
void addResearchFigures(PlistValue& levelEntry, int index, int level)
{
    const bool crystal = index == 3 && level > 5;
    const int costType = crystal ? ResourceCrystal : index == 1 || index == 3 ? ResourceWater : ResourceGold;
    levelEntry.set("cost_type", PlistValue::number(costType));
    levelEntry.set("cost_count", PlistValue::number(crystal ? 20 * level : 800 * level));
    levelEntry.set("gem_cost", PlistValue::number(10 * level));
    levelEntry.set("base_probability", PlistValue::number(100 - 6 * level));
    levelEntry.set("delta_probability", PlistValue::number(10));
    levelEntry.set("max_probablility", PlistValue::number(100));
    levelEntry.set("demotion", PlistValue::number(level >= 4 ? 1 : 0));
}

int researchedTrainingTime(const TroopKind& troop, int level)
{
    return trainingTimeOf(troop) * (100 - 4 * level) / 100;
}

// The seconds each trainable troop's training is shorter by at that level.
void addTrainingSavings(PlistValue& savings, int level)
{
    for (const TroopKind& troop : Troops) {
        if (troop.kind <= 10)
            savings.set(std::to_string(troop.kind), PlistValue::number(trainingTimeOf(troop) - researchedTrainingTime(troop, level)));
    }
}

PlistValue technologyConfig()
{
    const std::vector<std::string> names = technologyNames();
    const char* const serverKeys[] = {"collect", "train", "defend", "attack"};
    const char* const introductions[] = {
        "提升金矿和太阳井每小时的产量，等级越高产量越高。",
        "缩短兵营训练每种士兵所需的时间，等级越高训练越快。",
        "提升所有防御建筑和城墙的血量，等级越高越坚固。",
        "提升所有士兵的攻击力，等级越高攻击越强。",
    };
    PlistValue technologies = PlistValue::array();
    for (int index = 0; index < 4; ++index) {
        PlistValue entry = PlistValue::dictionary();
        entry.set("type", PlistValue::number(index));
        entry.set("name", PlistValue::text(names[index]));
        entry.set("img", PlistValue::text("research_tech_" + std::to_string(index + 1) + ".png"));
        entry.set("introduction", PlistValue::text(introductions[index]));
        entry.set("server_key", PlistValue::text(serverKeys[index]));
        PlistValue& levels = entry.child("levels");
        for (int level = 1; level <= TechnologyLevels; ++level) {
            PlistValue& levelEntry = levels.child(std::to_string(level));
            addResearchFigures(levelEntry, index, level);
            if (index == 2)
                levelEntry.set("effect_intro", PlistValue::text("血量+" + std::to_string(12 * level) + "起"));
            else if (index == 3)
                levelEntry.set("effect_intro", PlistValue::text("攻击力提升" + std::to_string(level) + "级"));
            if (index == 0) {
                levelEntry.set("effect_intro", PlistValue::text("资源产量+" + std::to_string(5 * level) + "%"));
                // The share of the hourly rate a producer gains.
                levelEntry.set("effect", PlistValue::real(0.05 * level));
                continue;
            }
            if (index == 1)
                addTrainingSavings(levelEntry.child("effect_intro"), level);
            PlistValue& effect = levelEntry.child("effect");
            if (index == 2) {
                for (const BuildingKind& kind : buildingKinds()) {
                    PlistValue& perLevel = effect.child(kind.key);
                    for (int buildingLevel = 1; buildingLevel <= kind.maxLevel; ++buildingLevel)
                        perLevel.set(std::to_string(buildingLevel), PlistValue::number(level * (10 + 2 * buildingLevel)));
                }
                continue;
            }
            for (const TroopKind& troop : Troops) {
                if (troop.kind > 10)
                    continue;
                const std::string kindKey = std::to_string(troop.kind);
                if (index == 1) {
                    effect.set(kindKey, PlistValue::number(researchedTrainingTime(troop, level)));
                    continue;
                }
                PlistValue& perLevel = effect.child(kindKey);
                for (int troopLevel = 1; troopLevel <= TroopMaxLevel; ++troopLevel)
                    perLevel.set(std::to_string(troopLevel), PlistValue::number(level * (1 + troop.damage / 10)));
            }
        }
        technologies.append(std::move(entry));
    }
    return technologies;
}

// A splashing troop's hits reach every building within one tile (in range units) of the target.
constexpr int SplashRadius = 100;

PlistValue roleConfig(const TroopKind& troop)
{
    const std::string stem = "soldier_" + std::to_string(troop.kind) + "_%d_";
    PlistValue config = PlistValue::dictionary();
    PlistValue& animations = config.child("animations");
    animations.set("stand", frameAnimation(stem + "stand", 1, 0.1));
    for (const char* facing : Facings)
        animations.set(std::string("run_") + facing, frameAnimation(stem + "run_" + facing, 4, 0.1));
    for (const char* facing : Facings)
        animations.set(std::string("attack_") + facing, frameAnimation(stem + "attack_" + facing, 4, 0.1));
    PlistValue& animationConfig = config.child("animation_config");
    PlistValue& artLevels = animationConfig.child("level");
    for (int level = 1; level <= TroopMaxLevel; ++level)
        artLevels.set("level_" + std::to_string(level), PlistValue::number((level + 1) / 2));
    PlistValue& global = animationConfig.child("global");
    global.set("shadow_frame", PlistValue::text("soldier_shadow.png"));
    global.set("dead_frame", PlistValue::text("soldier_dead.png"));
    animationConfig.set("shootdelay", PlistValue::text("0.3"));
    PlistValue& music = config.child("music");
    music.set("attack", soundList({ShotSound}));
    music.set("attack_done", soundList({HitSound}));
    for (const char* list : {"on_attack", "dead", "onput"})
        music.set(list, PlistValue::array());
    PlistValue& offsets = config.child("offset_config");
    for (const char* facing : Facings) {
        PlistValue& entry = offsets.child(facing);
        entry.set("hit", PlistValue::text("{0,20}"));
        entry.set("shot", PlistValue::text("{0,30}"));
    }
    config.set("name", PlistValue::text(troop.name));
    PlistValue& base = config.child("property_base");
    base.set("explain", PlistValue::text(std::string(troop.name) + "：勇敢的战士。"));
    base.set("training_time", PlistValue::number(trainingTimeOf(troop)));
    base.set("training_cost", PlistValue::number(trainingCostOf(troop)));
    base.set("housing_space", PlistValue::number(troop.housingSpace));
    base.set("hitpoints", PlistValue::number(troop.hitpoints));
    base.set("damage", PlistValue::number(troop.damage));
    base.set("movement_speed", PlistValue::number(troop.movementSpeed));
    base.set("attack_distance", PlistValue::number(troop.attackDistance));
    base.set("damage_area", PlistValue::number(std::string(troop.damageType) == "area" ? SplashRadius : 0));
    base.set("damage_type", PlistValue::text(troop.damageType));
    base.set("targets", PlistValue::text(troop.targets));
    base.set("favorite_target", PlistValue::text(troop.favoriteTarget));
    base.set("favorite_multiple", PlistValue::text(std::string(troop.favoriteTarget) == "none" ? "1.0" : "2.0"));
    base.set("fire_rate", PlistValue::text("1000"));
    PlistValue& levels = config.child("property_level");
    for (int level = 1; level <= TroopMaxLevel; ++level) {
        PlistValue& entry = levels.child("level_" + std::to_string(level));
        entry.set("training_cost_plus", PlistValue::number((level - 1) * trainingCostOf(troop) / 4));
        entry.set("hitpoints_plus", PlistValue::number((level - 1) * troop.hitpoints / 8));
        entry.set("damage_plus", PlistValue::number((level - 1) * troop.damage / 6));
        entry.set("upgrade_hour", PlistValue::number(level * 12));
        entry.set("upgrade_cost", PlistValue::number(grown(50000, 2.5, level)));
        entry.set("cost_type", PlistValue::number(level < 5 ? 1 : 101));
        entry.set("lab_lv_require", PlistValue::number(std::min(8, level + 1)));
    }
    return config;
}

// The bag's items, keyed by item id ("p" and a number): troop cards, runes, boxes and the
// resources a box or the shop hands out ("p100" is crystal).
PlistValue bagConfig()
{
    PlistValue items = PlistValue::dictionary();
    auto addItem = [&items](const std::string& id, const std::string& type, const std::string& name,
                            const std::string& info, const std::string& picture) -> PlistValue& {
        PlistValue& item = items.child(id);
        item.set("type", PlistValue::text(type));
        item.set("name", PlistValue::text(name));
        item.set("info", PlistValue::text(info));
        item.set("picture", PlistValue::text(picture));
        item.set("packagePicture", PlistValue::text(picture));
        item.set("infoPicture", PlistValue::text(picture));
        return item;
    };
    for (const TroopKind& troop : Troops) {
        if (troop.kind > 10)
            continue;
        const std::string kind = std::to_string(troop.kind);
        PlistValue& item = addItem("p" + std::to_string(1000 + troop.kind), "soldier", std::string(troop.name) + "卡",
                                   "使用后得到一名" + std::string(troop.name), "soldier_s" + kind + ".png");
        item.set("packagePicture", PlistValue::text("soldier_m" + kind + ".png"));
        item.set("infoPicture", PlistValue::text("soldier_b" + kind + ".png"));
        item.set("subType", PlistValue::number(troop.kind));
    }
    // Runes of the six kinds, three levels each. The army camp rune's effect is a number;
    // the others name the troop (server code) or building (configuration key) they serve,
    // with one value per troop or building level where the bonus depends on it.
    struct RuneKind {
        int runeType;
        const char* name;
        const char* effectText;
        const char* target;
        bool byLevel;
        int maxTargetLevel;
        int step;
    };
    const RuneKind runes[] = {
        {1, "统帅符文", "军营容量增加", "", false, 0, 5},
        {2, "健壮符文", "步兵生命增加", "s01", true, TroopMaxLevel, 10},
        {3, "急速符文", "重甲兵移动速度增加", "s04", false, 0, 2},
        {4, "神射符文", "火炮射程增加", "cannon", false, 0, 50},
        {5, "强力符文", "火枪手攻击增加", "s02", true, TroopMaxLevel, 3},
        {6, "炮击符文", "火炮攻击增加", "cannon", true, topLevelOfKey("cannon"), 4},
    };
    for (const RuneKind& rune : runes) {
        for (int level = 1; level <= 3; ++level) {
            const int id = 2000 + rune.runeType * 10 + level;
            const std::string name = std::string(rune.name) + std::to_string(level) + "级";
            PlistValue& item = addItem("p" + std::to_string(id), "rune", name, std::string(rune.effectText) + "，等级越高加成越多", "");
            PlistValue pictures = PlistValue::array();
            pictures.append(PlistValue::text(runeTopFrame(rune.runeType)));
            pictures.append(PlistValue::text(runeRingFrame(level)));
            pictures.append(PlistValue::text(runeStoneFrame(rune.runeType)));
            item.set("picture", std::move(pictures));
            item.set("packagePicture", PlistValue::text(runeStoneFrame(rune.runeType)));
            item.set("infoPicture", PlistValue::text(runeStoneFrame(rune.runeType)));
            item.set("subType", PlistValue::number(rune.runeType));
            item.set("rune_type", PlistValue::number(rune.runeType));
            item.set("level", PlistValue::number(level));
            if (rune.target[0] == '\0') {
                item.set("effect", PlistValue::number(rune.step * level));
            } else if (!rune.byLevel) {
                item.child("effect").set(rune.target, PlistValue::number(rune.step * level));
            } else {
                PlistValue& perLevel = item.child("effect").child(rune.target);
                for (int targetLevel = 1; targetLevel <= rune.maxTargetLevel; ++targetLevel)
                    perLevel.set(std::to_string(targetLevel), PlistValue::number(rune.step * level * targetLevel));
            }
            item.set("next_level_pid", PlistValue::text(level < 3 ? "p" + std::to_string(id + 1) : ""));
        }
    }
    addItem("p100", "crystal", "水晶", "实验室研究所需的水晶", "icon_crystal_b.png")
        .set("infoPicture", PlistValue::text("icon_crystal_info.png"));
    addItem("p101", "gold", "金币", "放入金库的金币", "icon_money_b.png");
    addItem("p102", "elixir", "圣水", "放入蓄水瓶的圣水", "icon_water_b.png");
    addItem("p103", "gem", "宝石", "可用于加速和购买的宝石", "icon_gem_b.png");
    // The clan war's prizes of honour, shown by name alone.
    addItem("p401", "clanwar", "公会战旗", "公会战胜利的纪念战旗", "prop_clanwar_banner.png");
    addItem("p402", "clanwar", "荣誉勋章", "表彰公会战中英勇作战的勋章", "prop_clanwar_medal.png");
    addItem("p501", "title", "冠军称号", "赛季冠军公会的称号", "prop_clanwar_champion.png");
    addItem("p502", "title", "亚军称号", "赛季亚军公会的称号", "prop_clanwar_runnerup.png");
    // The boxes the shop sells for gems ("p303" is the rune pack) and what each may yield.
    struct Box {
        const char* name;
        const char* info;
        std::vector<std::pair<const char*, int>> yields;
    };
    const Box boxes[] = {
        {"宝箱", "开启后得到金币、圣水或兵种卡", {{"p101", 5000}, {"p102", 5000}, {"p1001", 5}}},
        {"银宝箱", "开启后得到资源、宝石或兵种卡", {{"p101", 20000}, {"p102", 20000}, {"p103", 10}, {"p1003", 5}}},
        {"金宝箱", "开启后得到宝石、水晶或兵种卡", {{"p103", 50}, {"p100", 30}, {"p1007", 3}}},
        {"符文包", "开启后得到一颗符文", {{"p2011", 1}, {"p2021", 1}, {"p2031", 1}, {"p2041", 1}, {"p2051", 1}, {"p2061", 1}}},
    };
    for (int box = 0; box < 4; ++box) {
        PlistValue& item = addItem("p" + std::to_string(300 + box), "box", boxes[box].name, boxes[box].info, boxFrame(box));
        item.set("subType", PlistValue::number(box + 1));
        PlistValue willOpen = PlistValue::array();
        for (const auto& [pid, count] : boxes[box].yields) {
            PlistValue yield = PlistValue::dictionary();
            yield.set("pid", PlistValue::text(pid));
            yield.set("count", PlistValue::number(count));
            willOpen.append(std::move(yield));
        }
        item.set("willOpen", std::move(willOpen));
    }
    return items;
}

} // namespace

PlistValue frameAnimation(const std::string& frameStem, int frameCount, double delay)
{
    PlistValue entry = PlistValue::dictionary();
    PlistValue frames = PlistValue::array();
    for (int i = 1; i <= frameCount; ++i) {
        PlistValue frame = PlistValue::dictionary();
        frame.set("spriteframe", PlistValue::text(frameStem + "_" + std::to_string(i) + ".png"));
        frame.set("delayUnits", PlistValue::number(1));
        frames.append(std::move(frame));
    }
    entry.set("frames", std::move(frames));
    entry.set("delayPerUnit", PlistValue::real(delay));
    entry.set("loops", PlistValue::number(1));
    return entry;
}

const std::vector<BuildingKind>& buildingKinds()
{
    static const std::vector<BuildingKind> kinds = [] {
        std::vector<BuildingKind> all;
        for (const RoledKind& kind : RoledKinds) {
            const int side = footprintSide(kind.role);
            all.push_back({kind.key, kind.typeCode, kind.title, side, side, topLevelOf(kind), kind.colour});
        }
        return all;
    }();
    return kinds;
}

int pictureTier(int level)
{
    return (level + 2) / 3;
}

std::string buildingBodyFrame(const std::string& key, int tier)
{
    return "building_" + key + "_" + std::to_string(tier) + ".png";
}

std::string groundFrame(int width, int height)
{
    return "building_ground_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

std::string ruinFrame(int width, int height)
{
    return "building_ruin_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

std::string wallFrame(int tier, int joint)
{
    return "building_wall_" + std::to_string(tier) + "_" + std::to_string(joint) + ".png";
}

std::string decorationFrame(int serverKind)
{
    return "decoration_" + std::to_string(serverKind) + ".png";
}

std::string decorationShopFrame(int serverKind)
{
    return decorationSize(serverKind) == 1 ? decorationFrame(serverKind) : "decoration_" + std::to_string(serverKind) + "_shop.png";
}

std::string obstacleFrame(int serverKind)
{
    return "obstacle_" + std::to_string(serverKind) + ".png";
}

// Decorations and obstacles never outsize the smallest buildings that stand on open ground:
// the first three kinds of each take one tile, the others 2 x 2.
int decorationSize(int serverKind)
{
    return serverKind < 603 ? 1 : 2;
}

int obstacleSize(int serverKind)
{
    return serverKind < 703 ? 1 : 2;
}

std::string storageFrame(const std::string& prefix, int level)
{
    return prefix + "_lv" + std::to_string(std::min(level, StorageFrameLevels)) + ".png";
}

std::string shadowFrame(int size)
{
    return "building_shadow_" + std::to_string(size) + "x" + std::to_string(size) + ".png";
}

std::string attackFrame(const std::string& key, int frame)
{
    return key + "_attack_" + std::to_string(frame) + ".png";
}

std::vector<std::string> defenceKeys()
{
    std::vector<std::string> keys;
    for (const DefenceStats& stats : Defences)
        keys.push_back(stats.key);
    return keys;
}

std::vector<std::string> trapKeys()
{
    std::vector<std::string> keys;
    for (const TrapStats& stats : Traps)
        keys.push_back(stats.key);
    return keys;
}

std::vector<std::string> technologyNames()
{
    return {"采集科技", "训练科技", "防御科技", "攻击科技"};
}

std::vector<std::string> tipTexts()
{
    return {
        "升级主城可以解锁更多的建筑。",
        "城墙可以有效地阻挡地面部队的进攻。",
        "别忘了及时收集金矿和太阳井的资源。",
        "实验室可以研究更强大的兵种。",
        "加入公会，和伙伴们一起参加公会战吧！",
        "防空塔是对付空中部队的利器。",
        "建造更多的工棚，可以同时升级更多建筑。",
        "进攻前先观察对方的防御布局。",
        "护盾可以保护你的基地免受攻击。",
        "宝箱里可能会有稀有的符文。",
    };
}

bool writeRulesData(const std::string& folder)
{
    bool written = buildingConfig().writeFile(folder + "/BuildingConfig.plist");
    written = technologyConfig().writeFile(folder + "/TechnologyConfig.plist") && written;
    written = bagConfig().writeFile(folder + "/bag_info_config.plist") && written;
    for (const TroopKind& troop : Troops)
        written = roleConfig(troop).writeFile(folder + "/role_" + std::to_string(troop.kind) + "_config.plist") && written;

    PlistValue tips = PlistValue::dictionary();
    PlistValue tipList = PlistValue::array();
    for (const std::string& tip : tipTexts())
        tipList.append(PlistValue::text(tip));
    tips.set("tips", std::move(tipList));
    written = tips.writeFile(folder + "/TipsConfig.plist") && written;
    written = writeShopLists(folder) && written;

    // The files whose digests the version check sends, in this order.
    PlistValue verified = PlistValue::array();
    verified.append(PlistValue::text("BuildingConfig.plist"));
    verified.append(PlistValue::text("TechnologyConfig.plist"));
    verified.append(PlistValue::text("bag_info_config.plist"));
    verified.append(PlistValue::text("TipsConfig.plist"));
    for (const TroopKind& troop : Troops)
        verified.append(PlistValue::text("role_" + std::to_string(troop.kind) + "_config.plist"));
    written = verified.writeFile(folder + "/VerifyFileConfig.plist") && written;
    return written;
}
