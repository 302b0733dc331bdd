/*
 * Checks how the war map's clan, player and non-player records are filled from JSON, and what they
 * hold when a key is absent, zero or of the wrong type. The helpers player() and clan() parse a
 * literal and return a record that the tests use without releasing it; the autorelease pool is
 * drained after each test. Non-player records have no such helper, so their tests call create()
 * and createWithJson() directly.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

#include "Map/ZRClanDataSource.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "engine/base/AutoreleasePool.h"

namespace {

class ZRWarMapRecordsTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::current().drain(); }

    // Drops the parsed JSON before returning, so the expectations read values the record holds
    // itself, not the parsed tree. The caller neither releases the record nor keeps it past the
    // drain in TearDown.
    static ZRPlayerStrongholdDataSource* player(const char* text)
    {
        json_t* json = json_loads(text, 0, nullptr);
        ZRPlayerStrongholdDataSource* record = ZRPlayerStrongholdDataSource::createWithJson(json);
        json_decref(json);
        return record;
    }

    static ZRClanDataSource* clan(const char* text)
    {
        json_t* json = json_loads(text, 0, nullptr);
        ZRClanDataSource* record = ZRClanDataSource::createWithJson(json);
        json_decref(json);
        return record;
    }
};

// A written 0 and a missing clan_flag both come out as 1, while 6 is kept as read. Null JSON gives
// no record at all, not one with defaults.
TEST_F(ZRWarMapRecordsTest, AClanFlagOfZeroOrNoneIsTheFirstFlag)
{
    EXPECT_EQ(clan(R"({"clan_name":"红","clan_flag":0,"total_G":4})")->clan_flag, 1);
    EXPECT_EQ(clan(R"({"clan_name":"红"})")->clan_flag, 1);
    ZRClanDataSource* read = clan(R"({"clan_name":"蓝","clan_flag":6,"total_G":9,"result":1})");
    EXPECT_EQ(read->clan_name, "蓝");
    EXPECT_EQ(read->clan_flag, 6);
    EXPECT_EQ(read->total_G, 9);
    EXPECT_EQ(read->result, 1);
    EXPECT_EQ(ZRClanDataSource::createWithJson(nullptr), nullptr);
}

// Here site and state start at 1, unlike a player record read from JSON without those keys, where
// both are 0.
TEST_F(ZRWarMapRecordsTest, ANonPlayerMadeWithoutAMessageHasTheDefaults)
{
    ZRFBStrongholdDataSource* guard = ZRFBStrongholdDataSource::create();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->site, 1);
    EXPECT_EQ(guard->state, 1);
    EXPECT_EQ(guard->clevel, 0);
    EXPECT_EQ(guard->nodeId, 0);
    EXPECT_TRUE(guard->name.empty());
    EXPECT_TRUE(guard->picture.empty());
    EXPECT_EQ(guard->getStateName(), "正常");
}

TEST_F(ZRWarMapRecordsTest, ANonPlayerEntryReadsEveryKey)
{
    json_t* json = json_loads(R"({"nodeId":8,"name":"守卫","site":2,"type":102,"clevel":4,"state":3,
                                  "picture":"icon_map_fort_blue.png"})",
                              0, nullptr);
    ZRFBStrongholdDataSource* guard = ZRFBStrongholdDataSource::createWithJson(json);
    json_decref(json);
    EXPECT_EQ(guard->nodeId, 8);
    EXPECT_EQ(guard->name, "守卫");
    EXPECT_EQ(guard->site, 2);
    EXPECT_EQ(guard->type, 102);
    EXPECT_EQ(guard->clevel, 4);
    EXPECT_EQ(guard->picture, "icon_map_fort_blue.png");
    // The 3 read into state is checked through the name it maps to.
    EXPECT_EQ(guard->getStateName(), "战斗");
}

// State 0 and state 1 share one name, so comparing names cannot stand in for comparing with
// STRONGHOLD_STATE_NORMAL.
TEST_F(ZRWarMapRecordsTest, AMissingStateReadsAsNormalButIsNotStateOne)
{
    ZRPlayerStrongholdDataSource* record = player(R"({"pid":3,"name":"甲"})");
    EXPECT_EQ(record->state, 0);
    EXPECT_EQ(record->getStateName(), "正常");
    EXPECT_NE(record->state, STRONGHOLD_STATE_NORMAL);
    EXPECT_EQ(player(R"({"state":2})")->getStateName(), "恢复");
    EXPECT_EQ(player(R"({"state":3})")->getStateName(), "战斗");
}

TEST_F(ZRWarMapRecordsTest, VipIsAnyNonZeroValue)
{
    EXPECT_TRUE(player(R"({"vip":2})")->vip);
    EXPECT_TRUE(player(R"({"vip":1})")->vip);
    EXPECT_FALSE(player(R"({"vip":0})")->vip);
    EXPECT_FALSE(player(R"({})")->vip);
}

TEST_F(ZRWarMapRecordsTest, AttackerAndDefendKeepTheirDefaultsWhenAbsent)
{
    ZRPlayerStrongholdDataSource* absent = player(R"({"pid":3})");
    EXPECT_TRUE(absent->attacker.empty());
    EXPECT_EQ(absent->defend, 0);
    ZRPlayerStrongholdDataSource* present = player(R"({"attacker":"乙","defend":2})");
    EXPECT_EQ(present->attacker, "乙");
    EXPECT_EQ(present->defend, 2);
    // A number where text belongs counts as an absent key.
    EXPECT_TRUE(player(R"({"attacker":5})")->attacker.empty());
}

// The array lists 0 itself, yet isDetected(0) stays false, while 12 is found beside the odd
// entries. A detected value that is no array leaves the list empty.
TEST_F(ZRWarMapRecordsTest, IdZeroIsNeverScouted)
{
    ZRPlayerStrongholdDataSource* record = player(R"({"detected":[0,12,"x"]})");
    EXPECT_FALSE(record->isDetected(0));
    EXPECT_TRUE(record->isDetected(12));
    EXPECT_FALSE(record->isDetected(13));
    EXPECT_TRUE(player(R"({"detected":12})")->detected.empty());
}

// The cut to 32 bits is shown with 4294967297, which is 2^32 + 1: only the low half is kept,
// leaving 1.
TEST_F(ZRWarMapRecordsTest, APlayerEntryReadsEveryKeyAndCreateDefaults)
{
    ZRPlayerStrongholdDataSource* record = player(
        R"({"pid":9,"site":1,"name":"丙","clevel":6,"nodeid":4,"total_time":600,"left_time":120,"G":3,"S":2,
            "Z":1,"gem":40,"score":77,"state":1,"step":2})");
    EXPECT_EQ(record->pid, 9);
    EXPECT_EQ(record->site, 1);
    EXPECT_EQ(record->name, "丙");
    EXPECT_EQ(record->clevel, 6);
    EXPECT_EQ(record->nodeid, 4);
    EXPECT_EQ(record->total_time, 600);
    EXPECT_EQ(record->left_time, 120);
    EXPECT_EQ(record->G, 3);
    EXPECT_EQ(record->S, 2);
    EXPECT_EQ(record->Z, 1);
    EXPECT_EQ(record->gem, 40);
    EXPECT_EQ(record->score, 77);
    EXPECT_EQ(record->step, 2);
    // A missing integer key reads as 0, the side included.
    EXPECT_EQ(player(R"({})")->site, 0);
    // Integers are cut to 32 bits; a text where a number belongs reads as 0.
    EXPECT_EQ(player(R"({"score":4294967297})")->score, 1);
    // The text is not parsed as a number, so the result is 0 and not 12.
    EXPECT_EQ(player(R"({"score":"12"})")->score, 0);
}

}  // namespace
