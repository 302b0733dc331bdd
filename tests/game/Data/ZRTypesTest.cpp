/*
 * Pins down the conversions between client type codes, configuration keys, server kinds and troop
 * names, along with the type pattern tests and the rank table. The tests run over rows of inputs
 * and expected results, and most attach the row's values to a failure message, in hex for type
 * codes. Values just past the known ranges appear beside the valid ones, because the functions
 * answer unknown input with a fixed fallback value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRRank.h"
#include "Data/ZRTypes.h"

namespace {

struct BuildingRow {
    int type;
    const char* configKey; // null: no configuration key
    int serverKind;        // 0: no server kind
};

// The whole building table, one row per kind.
const BuildingRow buildingRows[] = {
    {0x10101, "hall", 100},           {0x10102, "barrack", 500},
    {0x10103, "army_camp", 501},      {0x10104, "laboratory", 502},
    {0x10105, "builder_hut", 101},    {0x10106, "wall", 400},
    {0x10201, "gold_mine", 200},      {0x10202, "sun_well", 201},
    {0x10401, "gold_storage", 300},   {0x10402, "water_storage", 301},
    {0x10801, "cannon", 401},         {0x10802, "motar", 404},
    {0x10803, "archer_tower", 402},   {0x10804, "air_defense", 403},
    {0x10807, "lightning_tower", 408}, {0x10808, "fire_tower", 409},
    {0x10809, "blizzard_tower", 410}, {0x11001, "bomb", 405},
    {0x11002, "trap", 406},           {0x11003, "super_bomb", 407},
    {0x12001, "decoration", 600},     {0x12007, "decoration", 606},
    {0x1200B, "decoration", 610},     {0x14001, nullptr, 700},
    {0x14003, nullptr, 702},          {0x14007, nullptr, 706},
    {0x10805, nullptr, 0},            {0x10806, nullptr, 0},
};

// Building a std::string from a null pointer is undefined, so null becomes a visible text and both
// sides can be compared as strings.
std::string keyText(const char* key)
{
    return key ? key : "(null)";
}

TEST(ZRTypesTest, BuildingTableConvertsBothWays)
{
    for (const BuildingRow& row : buildingRows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.type);
        // The key is checked in one direction only, since several kinds share "decoration" and the
        // key can't lead back to a single code.
        EXPECT_EQ(keyText(buildingTypeToBuildingTypeChar(row.type)), keyText(row.configKey));
        EXPECT_EQ(clientBuildingTypeToServerBuildingType(row.type), row.serverKind);
        // Zero stands for no server kind and many codes give it, so it has no way back to the
        // row's type.
        if (row.serverKind != 0) {
            EXPECT_EQ(serverBuildingTypeToClientBuildingType(row.serverKind), row.type);
        }
    }
}

TEST(ZRTypesTest, CodesOutsideTheTableConvertToNothing)
{
    // 0x1200C and 0x14008 come right after the last table rows of their groups, and 0x10100 and
    // 0x10800 are bare group codes with no kind in the low byte.
    const int notBuildings[] = {0x10000, 0x10100, 0x10800, 0x1200C, 0x14008, 0x20201, 0x40001, 0};
    for (int type : notBuildings) {
        SCOPED_TRACE(testing::Message() << std::hex << type);
        EXPECT_EQ(buildingTypeToBuildingTypeChar(type), nullptr);
        EXPECT_EQ(clientBuildingTypeToServerBuildingType(type), 0);
    }
    // 599 and 611 enclose the range 600 to 610, and 699 and 707 enclose 700 to 706. The fallback
    // 0x10000 is itself no building, as the list above shows, so it converts back to 0.
    const int unknownServerKinds[] = {0, 99, 103, 411, 599, 611, 699, 707, -100};
    for (int serverKind : unknownServerKinds)
        EXPECT_EQ(serverBuildingTypeToClientBuildingType(serverKind), 0x10000) << serverKind;
}

TEST(ZRTypesTest, BuilderHutAliasReadsAndWritesTheMainKind)
{
    // Two server kinds read as the same client type, so 102 comes back as 101 after a round trip.
    EXPECT_EQ(serverBuildingTypeToClientBuildingType(102), 0x10105);
    EXPECT_EQ(clientBuildingTypeToServerBuildingType(serverBuildingTypeToClientBuildingType(102)), 101);
}

TEST(ZRTypesTest, PatternsMatchOneKindOrWholeGroups)
{
    struct Case {
        int type;
        int pattern;
        bool equal;
    };
    // A pattern with a non-zero low byte must equal the type. With a zero low byte, the rows match
    // when the two middle hex digits share a bit: 0x12005 meets 0x13000 because 0x2000 and 0x3000
    // overlap, while 0x14002 doesn't, as 0x4000 and 0x3000 have no bit in common. The leading
    // digit plays no part, so 0x20201 matches 0x10200, and 0x10000 matches none of the rows.
    const Case cases[] = {
        {0x10801, 0x10800, true},  {0x10801, 0x10802, false}, {0x10801, 0x10801, true},
        {0x20201, 0x10200, true},  {0x10101, 0x10000, false}, {0x12005, 0x13000, true},
        {0x14002, 0x13000, false}, {0x10106, 0x10100, true},  {0x10106, 0x10000, false},
        {0x20401, 0x20400, true},  {0x20401, 0x20200, false}, {0x20201, 0x20600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type << " vs " << c.pattern);
        EXPECT_EQ(buildingTypeEqualType(c.type, c.pattern), c.equal);
        EXPECT_EQ(buildingTypeNotEqualType(c.type, c.pattern), !c.equal);
        EXPECT_EQ(NPCTypeEqualType(c.type, c.pattern), c.equal);
        EXPECT_EQ(NPCTypeNotEqualType(c.type, c.pattern), !c.equal);
    }
}

TEST(ZRTypesTest, ObjectClassTests)
{
    struct Case {
        int type;
        bool building;
        bool npc;
    };
    const Case cases[] = {
        {0x10101, true, false}, {0x20201, false, true}, {0x40001, false, false}, {0x14007, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type);
        EXPECT_EQ(objectTypeIsBuilding(c.type), c.building);
        EXPECT_EQ(objectTypeIsNPC(c.type), c.npc);
        EXPECT_EQ(objectTypeEqualType(c.type, 0x10000), c.building);
        EXPECT_EQ(objectTypeEqualType(c.type, 0x20000), c.npc);
        // Holds for this table because its one row that is neither building nor NPC has the
        // leading digit 4.
        EXPECT_EQ(objectTypeEqualType(c.type, 0x40000), !c.building && !c.npc);
    }
}

TEST(ZRTypesTest, OnlyRealTargetsCanBeAttacked)
{
    // The building table names the first six as the wall, the two bombs, the trap and two
    // decorations.
    const int notTargets[] = {0x10106, 0x11001, 0x11002, 0x11003, 0x12001, 0x1200B, 0x14005};
    for (int type : notTargets)
        EXPECT_FALSE(buildingCanAttack(type)) << std::hex << type;
    const int targets[] = {0x10101, 0x10102, 0x10105, 0x10201, 0x10402, 0x10801, 0x10809};
    for (int type : targets)
        EXPECT_TRUE(buildingCanAttack(type)) << std::hex << type;
}

TEST(ZRTypesTest, TroopCodesAndNames)
{
    struct Case {
        const char* serverCode;
        int kind;
        const char* name;
    };
    const Case troops[] = {
        {"s01", 1, "步兵"},     {"s02", 2, "火枪手"}, {"s03", 3, "盗贼"},     {"s04", 4, "重甲兵"},
        {"s05", 5, "爆破鼠"},   {"s06", 6, "狮鹫骑士"}, {"s07", 7, "火炮手"}, {"s08", 8, "祭师"},
        {"s09", 9, "龙"},       {"s10", 10, "战争之王"},
    };
    for (const Case& c : troops) {
        EXPECT_EQ(soldierTypeOfServerToClient(c.serverCode), c.kind) << c.serverCode;
        EXPECT_STREQ(RoleTypeToChar(c.kind), c.name) << c.kind;
    }
    // The match is exact: letter case, zero padding, length and a trailing blank all matter.
    const char* notTroops[] = {"S01", "s1", "s11", "s00", "", "s01 ", "s010"};
    for (const char* code : notTroops)
        EXPECT_EQ(soldierTypeOfServerToClient(code), 0) << '"' << code << '"';
    EXPECT_EQ(soldierTypeOfServerToClient(nullptr), 0);
    const int unnamed[] = {0, 11, 998, 999, -1};
    for (int kind : unnamed)
        EXPECT_STREQ(RoleTypeToChar(kind), "未知") << kind;
}

TEST(ZRTypesTest, RankAtTheTableBoundaries)
{
    struct Case {
        int own;
        int enemy;
        int stars;
        int change;
    };
    // The rows read most easily as own minus enemy. With three stars, -500 gives 40 and -499 gives
    // 38, so a step of the table lies between them; with one star, 150 gives 5 and 151 gives 6.
    // The extremes -999999 and 1000000 are still inside the table.
    const Case cases[] = {
        {1000, 1000, 0, -23}, {1000, 1000, 3, 24},   {0, 500, 3, 40},      {0, 499, 3, 38},
        {500, 0, 1, 2},       {501, 0, 0, -40},      {501, 0, 3, 0},       {0, -150, 1, 5},
        {0, -151, 1, 6},      {0, 999999, 2, 26},    {1000000, 0, 0, -40}, {0, -1, 2, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " vs " << c.enemy << " stars " << c.stars);
        EXPECT_EQ(calculateRank(c.own, c.enemy, c.stars), c.change);
    }
}

TEST(ZRTypesTest, RankOutsideTheTableIsReportedAndNoChange)
{
    struct Case {
        int own;
        int enemy;
        int stars;
    };
    // The first two rows lie one step beyond the extremes accepted above. In the third the
    // difference doesn't fit in an int; wrapped to 32 bits it would be 1, which is a valid entry,
    // so the subtraction needs a wider type.
    const Case cases[] = {{0, 1000000, 3}, {1000001, 0, 0}, {-2147483647 - 1, 2147483647, 1}, {0, 0, 4}, {0, 0, -1}};
    for (const Case& c : cases) {
        // Zero is also a regular result, as for 501 against 0 with three stars, so only the
        // printed message tells a rejected input apart. Each capture is ended before the next row
        // starts one.
        testing::internal::CaptureStdout();
        EXPECT_EQ(calculateRank(c.own, c.enemy, c.stars), 0);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("error rank"), std::string::npos);
    }
}

TEST(ZRTypesTest, IntToStringSharesOneBuffer)
{
    const char* five = intToString(5);
    const char* seven = intToString(7);
    // Compares the pointers, not the text. The second call has overwritten the first result, so a
    // caller must copy the text before converting another number.
    EXPECT_EQ(five, seven);
    EXPECT_STREQ(five, "7");
    EXPECT_STREQ(intToString(-2147483647 - 1), "-2147483648");
}

} // namespace
