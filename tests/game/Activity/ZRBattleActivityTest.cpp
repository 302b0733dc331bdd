/*
 * Runs whole battles from JSON fixtures, as raids, replays, campaign levels and clan wars, from
 * set-up and scouting through the fight to the end report. open() builds and starts an activity
 * and discards what the start logged; tests then touch tiles, post notifications and step frames.
 * Each TagWatch writes its notification, and before it the routes of requests queued so far, into
 * one shared log, so the order across both can be checked, while the request bodies go to a static
 * list. Part of the battle's state lives in the shared unit data source, so that record is reset
 * around each test.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRBattleStealLog.h"
#include "Activity/ZRBuildingResourceData.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathStep.h"
#include "Role/ZRPathTile.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRBattleScene.h"
#include "UI/Battle/ZRMercenaryButton.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/ShippedBuildingsStage.h"
#include "tests/support/TestStage.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The caller owns the parsed JSON and releases it, or edits it first, as open() and the clock test
// do.
json_t* loadFixture(const std::string& name)
{
    std::ifstream file(ZR_TEST_FIXTURES "/battle/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return parseJson(text.str());
}

// Appends the name of one notification to a shared log; before it, the routes the game
// queued since the last entry, so the log shows what was sent before each tag.
class TagWatch : public eng::Object {
public:
    // The log is held by reference, so it has to outlive the watch; the fixture drops its watches
    // in TearDown, while log_ still exists.
    TagWatch(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagWatch::onTag), tag_);
    }
    ~TagWatch() override = default;

    void onTag(eng::Object*)
    {
        flushRequests(log_, sent_);
        log_.push_back(tag_);
    }

    // Takes the requests off the queue, so each one is logged once, whichever watch or test gets
    // there first. The log receives the bare route; bodies receives the route, one space and the
    // body, which is the form sentOn() splits again.
    static void flushRequests(std::vector<std::string>& log, std::vector<std::string>& bodies)
    {
        for (const std::unique_ptr<ZRRequest>& request : takeQueuedRequests()) {
            log.push_back(request->getRoute());
            bodies.push_back(std::string(request->getRoute()) + " " + requestBody(*request));
        }
    }

    // Shared by all watches and by the fixture's own flush, so the bodies stay in sending order.
    // Being static, it outlives a test and has to be cleared by hand.
    static std::vector<std::string> sent_;

private:
    std::string tag_;
    std::vector<std::string>& log_;
};

std::vector<std::string> TagWatch::sent_;

// Only these notifications reach the log. Some tests compare the whole log, so a tag added here
// can show up as an extra entry in them.
const char* const kWatchedTags[] = {
    "NOTIFICATION_TAG_BATTLE_START",
    "NOTIFICATION_TAG_BATTLE_SENT_FIRST_SOLDIER",
    "NOTIFICATION_TAG_BATTLE_REPLAY_END",
    "NOTIFICATION_TAG_NAVI_USER_HOME",
    "NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER",
    "NOTIFICATION_TAG_BATTLE_UI_VISABLE_UPDATE",
    "NOTIFICATION_TAG_POP_PRIZE_LAYER",
};

// One battle at a time: battle_ is null until open() runs. Tests that go through several battles
// clean up and reset each one themselves before opening the next.
class ZRBattleActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShippedBuildingsStage::open();
        for (const char* name : {"loading_xue_black.png", "loading_xue_red.png", "soldier_put.png", "soldier_dead.png"})
            TestStage::addBlankFrame(name, 40, 8);
        ZRBattleUnitDataSource::getInstance()->resetData();
        ZRBattleUnitDataSource::getInstance()->setRevengeMsgID(0);
        // Requests left over from an earlier test would otherwise be flushed into this test's log
        // by the first watch that fires.
        dropQueuedRequests();
        TagWatch::sent_.clear();
        for (const char* tag : kWatchedTags) {
            auto* watch = new TagWatch(tag, log_);
            watches_.emplace_back(watch);
            // The RetainPtr has taken its own reference, so the one from new is given back;
            // without this the watch would never be destroyed.
            watch->release();
        }
    }

    void TearDown() override
    {
        // Observers come off before the battle is cleaned up, so notices sent during the clean-up
        // no longer reach the log.
        for (const eng::RetainPtr<TagWatch>& watch : watches_)
            eng::NotificationCenter::getInstance().removeAllObservers(watch.get());
        watches_.clear();
        // Null when the test has already put its battle away or never opened one.
        if (battle_) {
            battle_->clearUpActivity();
            battle_.reset();
        }
        ZRBattleUnitDataSource::getInstance()->resetData();
        dropQueuedRequests();
        eng::Random::setCurrent(nullptr);
        ShippedBuildingsStage::close();
    }

    // The battle of the fixture, started on the stage and entered.
    ZRBattleActivity* open(const std::string& fixture, ZR_MAP_SCENE_STATE state,
                           const std::function<void(json_t&)>& edit = nullptr)
    {
        json_t* battle = loadFixture(fixture);
        // The edit changes the parsed fixture before the activity reads it, so a test can vary one
        // field without a fixture of its own.
        if (edit)
            edit(*battle);
        battle_.reset(new ZRBattleActivity(*battle, state, false));
        // battle_ holds a reference of its own, so the one from new is released here and
        // battle_.reset() later gives up the last one the test has.
        battle_->release();
        json_decref(battle);
        battle_->startActivity();
        // A frame of no length lets the director bring the scene in without moving the battle
        // clock, so a touch straight after open() is reported with time 0.
        eng::Director::getInstance()->stepFrame(0);
        // Collects what the start has queued so that it can be thrown away with the log; otherwise
        // those requests would appear ahead of the test's own.
        flush();
        log_.clear();
        TagWatch::sent_.clear();
        return battle_.get();
    }

    void flush() { TagWatch::flushRequests(log_, TagWatch::sent_); }

    void steps(int count, float frame = kFrame)
    {
        for (int step = 0; step < count; ++step)
            eng::Director::getInstance()->stepFrame(frame);
    }

    void post(const char* tag) { eng::NotificationCenter::getInstance().postNotification(tag); }

    // Only the tile varies; the scene point stays at its default.
    void touch(int x, int y) { battle_->placeSolider(eng::Point(), ZRMapCoordinate(x, y)); }

    // The bodies sent on a route since the last clear, in order.
    std::vector<std::string> sentOn(const std::string& route)
    {
        // Requests sent since the last watched notification are still in the queue, so they have
        // to be fetched before the list is searched.
        flush();
        std::vector<std::string> bodies;
        // The space after the route is part of the comparison, so a route that merely begins the
        // same does not match: asking for "war.warHandler.update" would not return the bodies of
        // "war.warHandler.update1".
        for (const std::string& entry : TagWatch::sent_)
            if (entry.compare(0, route.size() + 1, route + " ") == 0)
                bodies.push_back(entry.substr(route.size() + 1));
        return bodies;
    }

    eng::RetainPtr<ZRBattleActivity> battle_;
    std::vector<eng::RetainPtr<TagWatch>> watches_;
    std::vector<std::string> log_;
};

// The result -1 tells a building without resource data from one that has data but nothing to take,
// which gives 0.
int lootable(const ZRBattleActivity& battle, int id, bool gold)
{
    const ZRBuildingResourceData* data = battle.getResourceData(id);
    return data ? (gold ? data->getLootableGold() : data->getLootableElixir()) : -1;
}

// --- set-up ------------------------------------------------------------------------------

TEST_F(ZRBattleActivityTest, EachKindOfBattleReadsItsJson)
{
    struct Case {
        const char* fixture;
        ZR_MAP_SCENE_STATE state;
        int targetId;
        std::size_t standing;
        std::size_t destroyed;
        std::size_t troopKinds;
        bool lootCounts;
        bool isFuben;
        bool isGroupBattle;
    };
    // The replay is the one kind here that counts no loot and has no troop bar. The clan war is
    // the one that starts with fallen buildings, three beside five standing, and the campaign the
    // one marked as fuben.
    const Case cases[] = {
        {"raid.json", ZR_MAP_SCENE_STATE_RAID, 77, 8, 0, 3, true, false, false},
        {"replay.json", ZR_MAP_SCENE_STATE_REPLAY, 77, 8, 0, 0, false, false, false},
        {"campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN, 104, 6, 0, 1, true, true, false},
        {"clan_war.json", ZR_MAP_SCENE_STATE_CLAN_WAR, 12, 5, 3, 3, true, false, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.fixture);
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        // The record is shared by all battles, so the ids, flags and troops of the case before are
        // wiped before the next one is set up.
        record->resetData();
        // Set ahead of open(), because the battle is built and started in there.
        record->setisGroupFubenBattle(testCase.state == ZR_MAP_SCENE_STATE_CLAN_WAR);
        ZRBattleActivity* battle = open(testCase.fixture, testCase.state);
        EXPECT_EQ(battle->getTargetId(), testCase.targetId);
        EXPECT_EQ(record->getEnemyId(), testCase.targetId);
        EXPECT_EQ(battle->getBuildings().size(), testCase.standing);
        EXPECT_EQ(battle->getDestroyedBuildings().size(), testCase.destroyed);
        EXPECT_EQ(battle->getLootCounts(), testCase.lootCounts);
        EXPECT_EQ(record->getShouldStealResource(), testCase.lootCounts);
        EXPECT_EQ(record->getIsFuben(), testCase.isFuben);
        EXPECT_EQ(record->getisGroupBattle(), testCase.isGroupBattle);
        const eng::Array* troops = record->getDataSource();
        // A null troop list counts as no kinds, so both forms of "nothing to field" pass for the
        // replay.
        EXPECT_EQ(troops ? troops->count() : 0u, testCase.troopKinds);
        EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseWaiting);
        battle_->clearUpActivity();
        battle_.reset();
    }
}

// A burst of placements must not read troop files: the battle loads every kind and level it
// can field (the troop bar; a replay's log) while it is set up.
TEST_F(ZRBattleActivityTest, TheTroopsABattleCanFieldAreReadyBeforeTheFirstPlacement)
{
    // The name is made of kind and level, such as "stand_1_2" for kind 1 at level 2. The cache
    // only returns what was put into it, so a hit means that the set-up has loaded the troop.
    const auto standOf = [](int kind, int level) {
        return eng::AnimationCache::getInstance().animationByName("stand_" + std::to_string(kind) + "_" +
                                                                 std::to_string(level));
    };
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("role_big_img.plist");
    const ZRBattleActivity* raid = open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    const eng::Array* troops = ZRBattleUnitDataSource::getInstance()->getDataSource();
    // An empty list would let the loop below pass without checking a single troop.
    ASSERT_TRUE(troops && troops->count() > 0);
    for (const eng::Object* object : *troops) {
        const auto* item = static_cast<const ZRBattleUnitItem*>(object);
        EXPECT_NE(standOf(item->roleType, item->level), nullptr) << item->roleType << " level " << item->level;
    }
    // No soldier exists yet, so the animations found above cannot have come from a placement.
    EXPECT_TRUE(raid->getSoldiers().empty());
    battle_->clearUpActivity();
    battle_.reset();

    const ZRBattleActivity* replay = open("replay.json", ZR_MAP_SCENE_STATE_REPLAY);
    ASSERT_FALSE(replay->getReplayLog().empty());
    for (const ZRBattleActivity::ReplayEntry& entry : replay->getReplayLog())
        EXPECT_NE(standOf(entry.type, entry.level), nullptr) << entry.type << " level " << entry.level;
    EXPECT_TRUE(replay->getSoldiers().empty());
}

TEST_F(ZRBattleActivityTest, RaidLootIsTheShareOfEachBuilding)
{
    const ZRBattleActivity* battle = open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    EXPECT_EQ(lootable(*battle, 1, true), 1000);  // town hall: all
    EXPECT_EQ(lootable(*battle, 1, false), 800);
    EXPECT_EQ(lootable(*battle, 2, true), 250);   // gold storage: a quarter
    EXPECT_EQ(lootable(*battle, 3, false), 150);  // water storage
    EXPECT_EQ(lootable(*battle, 4, true), 499);   // gold mine: half of 999, whole part
    EXPECT_EQ(lootable(*battle, 5, false), 200);  // sun well
    EXPECT_EQ(lootable(*battle, 6, true), -1);    // a cannon holds nothing
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // The totals add up the whole-number shares: 1,749 gold and 1,150 elixir. The odd 999 of the
    // mine therefore counts as 499 here too.
    EXPECT_EQ(record->getMaxRobGold(), 1000u + 250u + 499u);
    EXPECT_EQ(record->getMaxRobElixir(), 800u + 150u + 200u);
}

TEST_F(ZRBattleActivityTest, MercenaryOffersBecomeButtonsUnderTheirItemIds)
{
    for (const char* picture : {"battle_h1.png", "battle_h2.png", "diamond_icon.png"})
        TestStage::addBlankFrame(picture, 60, 60);
    LogCapture capture;
    open("raid.json", ZR_MAP_SCENE_STATE_RAID, [](json_t& json) {
        // Adds an offer that is complete except that its key is no number. json_object_set_new
        // takes over the loaded value, so nothing is released here.
        json_object_set_new(json_object_get(&json, "mercenary"), "x7",
                            json_loads(R"({"price": [5], "soldier": {"t": "s01", "l": 1, "c": 1}})", 0, nullptr));
    });
    const eng::Array* buttons = ZRBattleUnitDataSource::getInstance()->getMercenaryArray();
    ASSERT_NE(buttons, nullptr);
    // In the object's order; the key that is no number makes no button.
    ASSERT_EQ(buttons->count(), 2u);
    const auto* first = dynamic_cast<const ZRMercenaryButton*>(buttons->objectAtIndex(0));
    const auto* second = dynamic_cast<const ZRMercenaryButton*>(buttons->objectAtIndex(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Item 12 ahead of item 5 shows that the buttons are not sorted by id.
    EXPECT_EQ(first->getMercenaryItemID(), 12);
    EXPECT_EQ(first->getSoldierType(), 2);
    EXPECT_EQ(second->getMercenaryItemID(), 5);
    EXPECT_TRUE(capture.contains("mercenary offer \"x7\" makes no button"));
}

TEST_F(ZRBattleActivityTest, FriendsAndRevengesDecideWhetherLootCounts)
{
    struct Case {
        const char* name;
        int isFriend;
        int attackCount;  // -1: no "attack_cnt"
        int revengeMessage;
        bool lootCounts;
    };
    // Loot is refused in the first case alone: a friend, already raided today, and no revenge
    // message. Each other case changes one of these and loot counts again; a reply without
    // "attack_cnt" is treated like a count of 0.
    const Case cases[] = {
        {"friend raided today", 1, 1, 0, false},
        {"friend not raided today", 1, 0, 0, true},
        {"stranger raided today", 0, 2, 0, true},
        {"revenge on a friend", 1, 1, 4, true},
        {"no count", 1, -1, 0, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The message id belongs to the shared record, not to the JSON, so it has to be in place
        // before open() builds the battle.
        ZRBattleUnitDataSource::getInstance()->setRevengeMsgID(testCase.revengeMessage);
        const ZRBattleActivity* battle = open("raid.json", ZR_MAP_SCENE_STATE_RAID, [&testCase](json_t& json) {
            json_object_set_new(&json, "is_friend", json_integer(testCase.isFriend));
            if (testCase.attackCount < 0)
                json_object_del(&json, "attack_cnt");
            else
                json_object_set_new(&json, "attack_cnt", json_integer(testCase.attackCount));
        });
        EXPECT_EQ(battle->getLootCounts(), testCase.lootCounts);
        battle_->clearUpActivity();
        battle_.reset();
    }
    ZRBattleUnitDataSource::getInstance()->setRevengeMsgID(0);
}

TEST_F(ZRBattleActivityTest, CampaignLootIsScaledToTheLevelsLootExactly)
{
    // "gold" 5,000 of 10,000 in all: every building's gold is halved and the rest lies in the hall.
    const ZRBattleActivity* battle = open("campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN);
    EXPECT_EQ(lootable(*battle, 2, true), 500);
    EXPECT_EQ(lootable(*battle, 1, true), 5000 - 500);
    // Elixir has no snatch: ratio 1, and the hall takes what the buildings lack.
    EXPECT_EQ(lootable(*battle, 3, false), 600);
    EXPECT_EQ(lootable(*battle, 1, false), 1000 - 600);
    // Whatever the split, the shares add up to the level's own figures again: 500 + 4,500 gold and
    // 600 + 400 elixir.
    EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getMaxRobGold(), 5000u);
    EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getMaxRobElixir(), 1000u);
}

TEST_F(ZRBattleActivityTest, CampaignEdgeCasesNeitherDivideByZeroNorLoseLoot)
{
    struct Case {
        const char* name;
        std::function<void(json_t&)> edit;
        int hallGold;  // -1: no hall
        unsigned maxGold;
        const char* logged;
    };
    const Case cases[] = {
        {"no loot at all: ratio 0",
         [](json_t& json) {
             // "gold" and "gold_snatch" together are what the ratio divides by, so with both at 0
             // the division itself would be 0 / 0. The case expects a ratio of 0 and a hall with
             // nothing in it.
             json_t* enemy = json_object_get(&json, "enemy");
             json_object_set_new(enemy, "gold", json_integer(0));
             json_object_set_new(enemy, "gold_snatch", json_integer(0));
         },
         0, 0, nullptr},
        {"no town hall: the rest is not placed",
         [](json_t& json) { json_array_remove(json_object_get(&json, "buildings"), 0); }, -1, 500,
         "no town hall"},
        {"shares above the level's loot: nothing taken back",
         [](json_t& json) {
             // Without a snatch the ratio is 1, so the buildings keep their full shares, 1,000 in
             // the hall and 1,000 elsewhere. That is 2,000 although the level names only 100; the
             // negative rest is not taken out of the hall, and the mismatch is logged.
             json_t* enemy = json_object_get(&json, "enemy");
             json_object_set_new(enemy, "gold", json_integer(100));
             json_object_set_new(enemy, "gold_snatch", json_integer(0));
         },
         1000, 2000, "副本数据未计算正确"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LogCapture log;
        const ZRBattleActivity* battle = open("campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN, testCase.edit);
        EXPECT_EQ(lootable(*battle, 1, true), testCase.hallGold);
        EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getMaxRobGold(), testCase.maxGold);
        // A null text means that the case expects no particular message, not that the log has to
        // be empty.
        if (testCase.logged) {
            EXPECT_TRUE(log.contains(testCase.logged));
        }
        battle_->clearUpActivity();
        battle_.reset();
    }
}

TEST_F(ZRBattleActivityTest, TutorialBattleLendsItsTroops)
{
    // The two steps lie on either side of the limit: at 99 the battle against enemy 100 fields
    // five lent kinds, at 100 the same battle fields only the one kind of the fixture.
    for (const int step : {99, 100}) {
        SCOPED_TRACE(step);
        ZRResourcesManager::getInstance()->setGuideStep(step);
        open("campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN, [](json_t& json) {
            json_object_set_new(json_object_get(&json, "enemy"), "id", json_integer(100));
        });
        const eng::Array* troops = ZRBattleUnitDataSource::getInstance()->getDataSource();
        ASSERT_NE(troops, nullptr);
        ASSERT_EQ(troops->count(), step == 99 ? 5u : 1u);
        if (step == 99) {
            const auto* last = dynamic_cast<const ZRBattleUnitItem*>(troops->objectAtIndex(4));
            EXPECT_EQ(last->roleType, 10);
            EXPECT_EQ(last->count, 2);
        }
        battle_->clearUpActivity();
        battle_.reset();
    }
}

TEST_F(ZRBattleActivityTest, GridBlocksInsidesOpensEdgesAndPricesWalls)
{
    ZRBattleActivity* battle = open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    ZRPathFinder& grid = battle->getPathFinder();
    // The level-4 town hall at (20, 20) covers four by four tiles.
    const ZRMapBuilding* hall = battle->getBuildings().front().get();
    const int side = static_cast<int>(hall->getAreaSize().w);
    // With fewer than three tiles a side there would be no inner tile, and the checks for blocked
    // ground below would land on an edge.
    ASSERT_GE(side, 3);
    const ZRMapCoordinate first = hall->getCoordinate();
    // For four tiles a side from (20, 20), the edge tiles (20, 20) and (23, 21) stay open, while
    // (21, 21) lies inside and is blocked.
    EXPECT_FALSE(grid.getTile(first.x, first.y)->blocked);
    EXPECT_FALSE(grid.getTile(first.x + side - 1, first.y + 1)->blocked);
    EXPECT_TRUE(grid.getTile(first.x + 1, first.y + 1)->blocked);
    EXPECT_EQ(grid.getTile(first.x + 1, first.y + 1)->objectType, static_cast<unsigned>(ZR_BUILDING_HALL));
    const ZRMapCoordinate wall = battle->getWalls().front()->getCoordinate();
    // A wall does not block its tile but makes it dearer by 70, so a search can still lead through
    // it when the way round costs more.
    EXPECT_EQ(grid.getTile(wall.x, wall.y)->extraCost, 70);
    EXPECT_FALSE(grid.getTile(wall.x, wall.y)->blocked);
}

TEST_F(ZRBattleActivityTest, StepsIntoAWallArePricedForTheWalkingTroop)
{
    ZRBattleActivity* battle = open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    ZRPathFinder& grid = battle->getPathFinder();
    const ZRMapCoordinate wall = battle->getWalls().front()->getCoordinate();
    ZRPathTile* wallTile = grid.getTile(wall.x, wall.y);
    const ZRPathTile* from = nullptr;
    for (const ZRMapCoordinate side : {ZRMapCoordinate(0, 1), ZRMapCoordinate(0, -1), ZRMapCoordinate(1, 0), ZRMapCoordinate(-1, 0)}) {
        const ZRPathTile* tile = grid.getTile(wall.x + side.x, wall.y + side.y);
        // The start has to be free ground beside the wall, so that a single straight step leads
        // into it and no other price mixes with the wall's.
        if (tile && !tile->blocked && tile->objectType == 0) {
            from = tile;
            break;
        }
    }
    ASSERT_NE(from, nullptr);
    // A straight step of 10, plus the wall's 70 for all but fliers and the wall breaker; the
    // troop before the last walks again, so the price follows the walker of each search.
    const struct {
        int walker;
        int cost;
    } cases[] = {{ZR_NPC_INFANTRY, 80}, {ZR_NPC_GRIFFIN_RIDER, 10}, {ZR_NPC_DEMOLITION_RAT, 10}, {ZR_NPC_INFANTRY, 80}};
    for (const auto& c : cases) {
        grid.setWalkingUnitType(c.walker);
        const std::vector<ZRPathTile*> path = grid.findPath(from->x, from->y, wall.x, wall.y);
        // The start tile is not part of the path that findPath returns, so one step gives a path
        // holding just the wall tile.
        ASSERT_EQ(path, std::vector<ZRPathTile*>{wallTile}) << c.walker;
        // Any way into the wall ends with a step into it, so the single step is the cheapest.
        EXPECT_EQ(path.front()->g, c.cost) << c.walker;
    }
}

TEST_F(ZRBattleActivityTest, StepsGoSidesFirstAndCutNoCornerOfATileABuildingStandsOn)
{
    ZRBattleActivity* battle = open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    ZRPathFinder& grid = battle->getPathFinder();
    const ZRMapObjectManager* objects = battle->getMapScene()->getObjectManager();
    // Turns the steps from a tile into triples of x offset, y offset and cost, so that direction,
    // price and order are compared in one go.
    const auto offsets = [battle, &grid](const ZRPathTile& from) {
        // The caller provides the room, and MaxSteps entries are enough for any tile; only the
        // first count entries are filled.
        ZRPathStep steps[ZRPathFinder::MaxSteps];
        const std::size_t count = grid.stepsFrom(from, battle->stepRuleOf(ZR_NPC_INFANTRY), steps);
        std::vector<std::vector<int>> seen;
        for (std::size_t step = 0; step < count; ++step)
            seen.push_back({steps[step].tile->x - from.x, steps[step].tile->y - from.y, steps[step].cost});
        return seen;
    };
    // Open ground with nothing on it or around: up, left, down, right, then the corners.
    const ZRPathTile* open = nullptr;
    // The search stays one tile away from the border, so all eight neighbours exist and getTile
    // needs no null check. The first clear tile found ends both loops.
    for (int x = 1; x < grid.getWidth() - 1 && !open; ++x) {
        for (int y = 1; y < grid.getHeight() - 1 && !open; ++y) {
            bool clear = true;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const ZRPathTile* tile = grid.getTile(x + dx, y + dy);
                    // The edge tiles of a building are not blocked, so the grid alone would call
                    // them clear; the object manager is asked as well.
                    clear = clear && !tile->blocked && tile->extraCost == 0 &&
                            !objects->buildingInCoordinate(ZRMapCoordinate(x + dx, y + dy));
                }
            if (clear)
                open = grid.getTile(x, y);
        }
    }
    ASSERT_NE(open, nullptr);
    // A straight step costs 10 and a diagonal 14, close to 10 times the square root of 2 in whole
    // numbers. The vectors are compared in order, so a change in the sequence of directions fails
    // here too.
    const std::vector<std::vector<int>> everyWay = {{0, -1, 10},  {-1, 0, 10}, {0, 1, 10}, {1, 0, 10},
                                                    {-1, -1, 14}, {1, -1, 14}, {1, 1, 14}, {-1, 1, 14}};
    EXPECT_EQ(offsets(*open), everyWay);
    // The town hall's first tile, an open edge of its footprint: its sides only.
    const ZRMapCoordinate hall = battle->getBuildings().front()->getCoordinate();
    const std::vector<std::vector<int>> fromHall = offsets(*grid.getTile(hall.x, hall.y));
    // Without any step the loop below would pass unchecked.
    ASSERT_FALSE(fromHall.empty());
    // A diagonal step has both offsets different from 0, so one of them being 0 means the step
    // goes to a side.
    for (const std::vector<int>& step : fromHall)
        EXPECT_TRUE(step[0] == 0 || step[1] == 0) << step[0] << "," << step[1];
}

TEST_F(ZRBattleActivityTest, StepsFromTheGridsEdgeStayOnTheGridInTheirOrder)
{
    ZRBattleActivity* battle = open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    ZRPathFinder& grid = battle->getPathFinder();
    const ZRPathStepRule infantry = battle->stepRuleOf(ZR_NPC_INFANTRY);
    const int last = grid.getWidth() - 1;
    const int bottom = grid.getHeight() - 1;
    const std::vector<std::vector<int>> everyWay = {{0, -1, 10},  {-1, 0, 10}, {0, 1, 10}, {1, 0, 10},
                                                    {-1, -1, 14}, {1, -1, 14}, {1, 1, 14}, {-1, 1, 14}};
    // The four corners, the middle of each side, and the tiles next to the corners.
    const std::vector<std::pair<int, int>> edges = {{0, 0},          {last, 0},   {0, bottom},      {last, bottom},
                                                    {last / 2, 0},   {0, bottom / 2}, {last, bottom / 2},
                                                    {last / 2, bottom}, {1, 1},   {last - 1, bottom - 1}};
    for (const auto& [x, y] : edges) {
        const ZRPathTile* from = grid.getTile(x, y);
        ASSERT_NE(from, nullptr) << x << "," << y;
        // On a tile a building stands on, the diagonal steps fall away, and the expectation built
        // below would no longer fit.
        ASSERT_EQ(battle->getMapScene()->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(x, y)), nullptr);
        std::vector<std::vector<int>> expected;
        // Goes through the eight ways in their usual order and drops those that leave the grid,
        // where getTile gives null, or that end on blocked ground. From (0, 0) this leaves down,
        // right and the corner between them, if none of these is blocked.
        for (const std::vector<int>& way : everyWay) {
            const ZRPathTile* to = grid.getTile(x + way[0], y + way[1]);
            if (to && !to->blocked)
                expected.push_back({way[0], way[1], way[2] + to->extraCost});
        }
        ZRPathStep steps[ZRPathFinder::MaxSteps];
        const std::size_t count = grid.stepsFrom(*from, infantry, steps);
        std::vector<std::vector<int>> seen;
        for (std::size_t step = 0; step < count; ++step)
            seen.push_back({steps[step].tile->x - x, steps[step].tile->y - y, steps[step].cost});
        EXPECT_EQ(seen, expected) << x << "," << y;
    }
}

// --- course --------------------------------------------------------------------------------

TEST_F(ZRBattleActivityTest, FirstPlacementDuringScoutingBeginsTheFight)
{
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    touch(5, 5);
    steps(30);
    touch(6, 5);
    flush();
    // The first touch announces the start before its own troop is sent, and the first-soldier
    // notice follows that request. The second touch adds nothing but its request.
    EXPECT_EQ(log_, (std::vector<std::string>{"NOTIFICATION_TAG_BATTLE_START", "war.warHandler.soldierSend",
                                              "NOTIFICATION_TAG_BATTLE_SENT_FIRST_SOLDIER",
                                              "war.warHandler.soldierSend"}));
    EXPECT_EQ(battle_->getSoldiers().size(), 2u);
    EXPECT_EQ(battle_->getPhase(), ZRBattleActivity::PhaseFighting);
    const auto* first = dynamic_cast<ZRBattleUnitItem*>(ZRBattleUnitDataSource::getInstance()->getSelectedUnitItem());
    // The touches field the selected kind, and its count has already gone down when they are done.
    EXPECT_EQ(first->count, 18);
}

TEST_F(ZRBattleActivityTest, PlacementsReportTheirFieldsAndTheClockOfTheirStep)
{
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    touch(5, 5);
    // Thirty steps of 1/60 s are half a second, which the second placement reports as 500000
    // microseconds, counted from the first touch.
    steps(30);
    touch(6, 7);
    const std::vector<std::string> bodies = [this] {
        flush();
        std::vector<std::string> found;
        for (const std::string& entry : TagWatch::sent_)
            if (entry.rfind("war.warHandler.soldierSend ", 0) == 0)
                found.push_back(entry.substr(entry.find(' ') + 1));
        return found;
    }();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], R"({"level":2,"sc":1,"st":"s01","t":0,"tpid":77,"x":5,"y":5})");
    EXPECT_EQ(bodies[1], R"({"level":2,"sc":1,"st":"s01","t":500000,"tpid":77,"x":6,"y":7})");
}

TEST_F(ZRBattleActivityTest, ScoutingTimeUpAfterThePlacementStartsNothingAgain)
{
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    touch(5, 5);
    // The fight has already begun with the touch. Acting on the time-up once more would add a
    // second start tag and could set the clock back.
    post("NOTIFICATION_TAG_BATTLE_WAIT_TIMEUP");
    steps(10);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string("NOTIFICATION_TAG_BATTLE_START")), 1);
    // Whole-number arithmetic, multiplied before it is divided: ten steps give 166,666
    // microseconds, with the fraction dropped.
    EXPECT_EQ(battle_->getBattleClock().microseconds(), 10 * 1000000 / 60);
}

TEST_F(ZRBattleActivityTest, TouchesAfterTheEndPlaceAndSendNothing)
{
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    touch(5, 5);
    post("NOTIFICATION_TAG_BATTLE_AI_STOP");
    flush();
    // The first placement's request is taken out of the way, so the empty list below speaks only
    // of the touch after the end.
    TagWatch::sent_.clear();
    touch(6, 6);
    EXPECT_EQ(battle_->getSoldiers().size(), 1u);
    EXPECT_TRUE(sentOn("war.warHandler.soldierSend").empty());
}

TEST_F(ZRBattleActivityTest, EndingDuringScoutingGoesHomeAndStillReportsTheEnd)
{
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    steps(20);
    post("NOTIFICATION_TAG_BATTLE_END_BATTLE");
    flush();
    ASSERT_GE(log_.size(), 2u);
    // The end report goes out ahead of the way home, so it is the first entry in the log.
    EXPECT_EQ(log_.front(), "war.warHandler.end");
    // The hub may answer the way home at once with its own request, so the tag need not be last.
    EXPECT_NE(std::find(log_.begin() + 1, log_.end(), std::string("NOTIFICATION_TAG_NAVI_USER_HOME")), log_.end());
    // Before the fight the battle has lasted no time at all.
    EXPECT_EQ(sentOn("war.warHandler.end"), std::vector<std::string>{R"({"t":0})"});
    // The shared record no longer holds the raid's troop list, so the next battle cannot take it
    // over.
    EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getDataSource(), nullptr);
}

TEST_F(ZRBattleActivityTest, EndTimeAddsThreeTenthsForEveryWholeSecond)
{
    // 2,500,000 microseconds hold two whole seconds, so 2 x 300,000 is added. 999,999 hold none
    // and stay as they are.
    EXPECT_EQ(ZRBattleActivity::reportedEndTime(2500000), 3100000);
    EXPECT_EQ(ZRBattleActivity::reportedEndTime(999999), 999999);
    EXPECT_EQ(ZRBattleActivity::reportedEndTime(0), 0);
    // A raid that fought 150 steps reports 2.5 s of battle.
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    touch(5, 5);
    // 150 steps of 1/60 s are 2,500,000 microseconds, the value worked through above.
    steps(150);
    battle_->showBattleEndInfo();
    EXPECT_EQ(sentOn("war.warHandler.end"), std::vector<std::string>{R"({"t":3100000})"});
    EXPECT_EQ(battle_->getEndStep(), 150);
}

TEST_F(ZRBattleActivityTest, AReportedEndTimeGivesBackTheFightsTimeAndStep)
{
    // Every step a fight can end on comes back exactly from the time it reported.
    for (const int64_t step : {0, 1, 59, 60, 61, 150, 3599, 10800}) {
        // Goes from step to elapsed time to reported time and back. 59, 60 and 61 lie around the
        // first whole second, where the addition begins, and 10,800 steps are three minutes.
        const int64_t elapsed = ZRBattleClock::microsecondsOfSteps(step);
        const int64_t reported = ZRBattleActivity::reportedEndTime(elapsed);
        EXPECT_EQ(ZRBattleActivity::elapsedOfReportedEndTime(reported), elapsed) << step;
        EXPECT_EQ(ZRBattleClock::stepsOfMicroseconds(elapsed), step) << step;
    }
    struct Case {
        int64_t reported;
        int64_t elapsed;
        int64_t step;
    };
    // Times the formula never gives (2,300,000 to 2,599,999) stand for the longest fight
    // reported as less; a time between two steps' stands for the earlier step.
    const Case cases[] = {{2299999, 1999999, 119}, {2300000, 1999999, 119}, {2599999, 1999999, 119},
                          {2600000, 2000000, 120}, {999999, 999999, 59}, {-5, 0, 0}};
    // 1,999,999 holds one whole second and is reported as 2,299,999, while 2,000,000 holds two and
    // is reported as 2,600,000; that jump makes the gap. Step 120 falls on 2,000,000 exactly, so
    // 1,999,999 still belongs to step 119. A negative time becomes 0.
    for (const Case& c : cases) {
        EXPECT_EQ(ZRBattleActivity::elapsedOfReportedEndTime(c.reported), c.elapsed) << c.reported;
        EXPECT_EQ(ZRBattleClock::stepsOfMicroseconds(c.elapsed), c.step) << c.reported;
    }
}

TEST_F(ZRBattleActivityTest, HeartbeatsCarryTheirLootOnlyWhereItIsDue)
{
    struct Case {
        const char* name;
        const char* fixture;
        ZR_MAP_SCENE_STATE state;
        bool loot;
        const char* route;
        std::vector<std::string> bodies;
    };
    // The raid sends its heartbeat with the time even when nothing was taken, and lists loot by
    // building. The campaign sends none without loot, and otherwise only the amounts, without a
    // time. The gold of the log entry is 0 and appears in neither body.
    const Case cases[] = {
        {"raid without loot", "raid.json", ZR_MAP_SCENE_STATE_RAID, false, "war.warHandler.update1",
         {R"({"t":1000000})"}},
        {"raid with loot", "raid.json", ZR_MAP_SCENE_STATE_RAID, true, "war.warHandler.update1",
         {R"({"steal":[{"bid":3,"elixir":30}],"t":1000000})"}},
        {"campaign without loot", "campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN, false, "fb.fbHandler.update", {}},
        {"campaign with loot", "campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN, true, "fb.fbHandler.update",
         {R"({"elixir":30})"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        open(testCase.fixture, testCase.state);
        touch(5, 5);
        if (testCase.loot)
            battle_->appendLootLog(ZRBattleStealLog::create(3, 0, 30));
        // Sixty steps bring the clock to the first full second, the time in the raid's bodies.
        steps(60);
        EXPECT_EQ(sentOn(testCase.route), testCase.bodies);
        // Sending the heartbeat also empties the pending loot, so the next one does not report the
        // same amount again.
        EXPECT_EQ(battle_->getPendingLootCount(), 0u);
        battle_->clearUpActivity();
        battle_.reset();
    }
}

TEST_F(ZRBattleActivityTest, DestroyPercentCountsStandingAndFallenBuildings)
{
    // Five standing and three in ruins from the start: 37.5 %, shown as 38.
    ZRBattleUnitDataSource::getInstance()->setisGroupFubenBattle(true);
    open("clan_war.json", ZR_MAP_SCENE_STATE_CLAN_WAR);
    touch(5, 5);
    EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getDestroyPercent(), 38u);
}

TEST_F(ZRBattleActivityTest, EndScreenComesOnceAfterItsDelay)
{
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    touch(5, 5);
    battle_->showBattleEndInfo();
    const eng::Node* root = battle_->getBattleScene()->getInterfaceRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getChildByTag(ZRBattleActivity::EndOverlayTag), nullptr);
    // A second end signal while the screen waits adds nothing.
    battle_->showBattleEndInfo();
    // With the two steps after it this brackets the delay: no screen after 149 steps, one screen
    // after 151.
    steps(149);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER")), 0);
    steps(2);
    // Neither another direct call nor the end button may open the screen again or send a second
    // report, even 200 steps later.
    battle_->showBattleEndInfo();
    post("NOTIFICATION_TAG_BATTLE_END_BATTLE");
    steps(200);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER")), 1);
    // The overlay put up for the wait has gone by the time the screen is out.
    EXPECT_EQ(root->getChildByTag(ZRBattleActivity::EndOverlayTag), nullptr);
    EXPECT_EQ(sentOn("war.warHandler.end").size(), 1u);
}

TEST_F(ZRBattleActivityTest, ABattleWithNothingToFieldEndsWithItsEndScreenWhenTheScoutingIsOver)
{
    for (const char* picture : {"battle_h1.png", "battle_h2.png", "diamond_icon.png"})
        TestStage::addBlankFrame(picture, 60, 60);
    struct Case {
        const char* name;
        const char* army;
        bool mercenaries;
        bool ends;
    };
    // Time-up ends the battle only in the first two cases, with no troop to place and no mercenary
    // to hire. Kinds with a count of 0 are as good as an empty army, while an offer of mercenaries
    // alone keeps the battle open.
    const Case cases[] = {
        {"no army", "[]", false, true},
        {"none of any kind", R"([{"type": 1, "cnt": 0, "level": 1}, {"type": 2, "cnt": 0, "level": 1}])", false, true},
        {"mercenaries to hire", "[]", true, false},
        {"troops to place", R"([{"type": 1, "cnt": 1, "level": 1}])", false, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        open("raid.json", ZR_MAP_SCENE_STATE_RAID, [&](json_t& json) {
            json_object_set_new(&json, "army", json_loads(testCase.army, 0, nullptr));
            if (!testCase.mercenaries)
                json_object_del(&json, "mercenary");
        });
        // Having nothing to field does not end the battle during set-up; the player may scout
        // until the time is up.
        EXPECT_NE(battle_->getPhase(), ZRBattleActivity::PhaseEnded);

        post("NOTIFICATION_TAG_BATTLE_WAIT_TIMEUP");

        EXPECT_EQ(battle_->getPhase() == ZRBattleActivity::PhaseEnded, testCase.ends);
        EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER")),
                  testCase.ends ? 1 : 0);
        EXPECT_EQ(sentOn("war.warHandler.end").size(), testCase.ends ? 1u : 0u);
        // The battle ends through its end screen, not by the direct way home that the end button
        // takes during scouting.
        EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string("NOTIFICATION_TAG_NAVI_USER_HOME")), 0);
        battle_->clearUpActivity();
        battle_.reset();
        ZRBattleUnitDataSource::getInstance()->resetData();
    }
}

TEST_F(ZRBattleActivityTest, ClanWarEndedBeforeAnyPlacementReturnsToTheWarMap)
{
    open("clan_war.json", ZR_MAP_SCENE_STATE_CLAN_WAR);
    ZRResourcesManager::getInstance()->setclanWarId(31);
    post("NOTIFICATION_TAG_BATTLE_END_BATTLE");
    // The way back is a request of its own that carries the id of the war from the resource store,
    // and no end screen is shown.
    EXPECT_EQ(sentOn("war.cwarHandler.entry"), std::vector<std::string>{R"({"sence_id":31})"});
    EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER")), 0);
}

TEST_F(ZRBattleActivityTest, FailedHomeReplyLetsThePlayerAskAgain)
{
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    touch(5, 5);
    battle_->battleEnd();
    // While the answer to the first call is outstanding, a second call sends nothing, so one body
    // is expected.
    battle_->battleEnd();
    EXPECT_EQ(sentOn("player.playerHandler.show"), std::vector<std::string>{R"({"from_war":1})"});
    json_t* refused = parseJson(R"({"code":500})");
    // A code other than 200 means that the home data did not come. The refusal has to lift the
    // hold on new requests, or the player could not leave the battle.
    battle_->onLoadHomeData(*refused);
    json_decref(refused);
    TagWatch::sent_.clear();
    battle_->battleEnd();
    EXPECT_EQ(sentOn("player.playerHandler.show").size(), 1u);
}

TEST_F(ZRBattleActivityTest, PrizeReplyIsKeptAndAnnouncedEvenWhenRefused)
{
    open("campaign.json", ZR_MAP_SCENE_STATE_CAMPAIGN);
    // One accepted reply with a prize and one refusal. Both have to raise the prize notice exactly
    // once, but only the first leaves prize data in the record.
    for (const char* text : {R"({"code":200,"jiang":[{"t":1}],"cwar_end":1})", R"({"code":500})"}) {
        SCOPED_TRACE(text);
        log_.clear();
        // Clears the prize of the round before; otherwise the refusal would seem to have stored
        // one.
        ZRBattleUnitDataSource::getInstance()->setJiang(nullptr);
        json_t* reply = parseJson(text);
        battle_->setJiang(*reply);
        json_decref(reply);
        EXPECT_EQ(log_, std::vector<std::string>{"NOTIFICATION_TAG_POP_PRIZE_LAYER"});
        // The expected result is read from the case itself: only the accepted reply contains
        // "200".
        EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getJiang() != nullptr, std::string(text).find("200") != std::string::npos);
    }
}

// --- replay --------------------------------------------------------------------------------

TEST_F(ZRBattleActivityTest, ReplayPlacesItsLogInAscendingTimeAndEndsOnItsRaidsEndStep)
{
    ZRBattleActivity* battle = open("replay.json", ZR_MAP_SCENE_STATE_REPLAY);
    // Given out of order; equal times keep the log's order.
    const std::vector<ZRBattleActivity::ReplayEntry>& log = battle->getReplayLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].x, 5);
    EXPECT_EQ(log[1].x, 6);
    EXPECT_EQ(log[2].t, 500000);
    EXPECT_EQ(log[3].t, 1000000);
    // Entries due at time 0 are placed by the first frame that moves the clock, not while the
    // battle is set up.
    steps(1);
    EXPECT_EQ(battle->getSoldiers().size(), 2u);
    // The entry at 500,000 microseconds is due on step 30. The clock stands there after 30 frames,
    // and the 31st places it.
    steps(30);
    EXPECT_EQ(battle->getSoldiers().size(), 3u);
    // "end_time" 2,900,000 was reported for 2.3 s of fighting, 138 steps: the replay ends
    // there, not 0.6 s later, with its last entry at 1 s placed and nothing sent.
    EXPECT_EQ(battle->getReplayEndStep(), 138);
    // 1 + 30 + 107 frames bring the clock to step 138. The end comes in the frame that begins
    // there, so the battle is still running after this call.
    steps(107);
    EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseFighting);
    steps(1);
    EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseEnded);
    EXPECT_EQ(battle->getEndStep(), 138);
    EXPECT_EQ(battle->getReplayedCount(), 4u);
    flush();
    EXPECT_EQ(std::count(log_.begin(), log_.end(), std::string("NOTIFICATION_TAG_BATTLE_REPLAY_END")), 1);
    EXPECT_EQ(TagWatch::sent_, std::vector<std::string>{});
}

TEST_F(ZRBattleActivityTest, ReplayEndsBeforeTheEntriesAfterItsEndStep)
{
    // 999,999 microseconds: the raid ended on step 59, before its placement at 1 s.
    ZRBattleActivity* battle = open("replay.json", ZR_MAP_SCENE_STATE_REPLAY, [](json_t& json) {
        json_object_set_new(json_object_get(&json, "data"), "end_time", json_integer(999999));
    });
    // After 59 frames the clock stands on step 59, and the next frame ends the replay there. The
    // entry at 1 s would be due on step 60, so three of the four are placed.
    steps(59);
    EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseFighting);
    steps(1);
    EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseEnded);
    EXPECT_EQ(battle->getEndStep(), 59);
    EXPECT_EQ(battle->getReplayedCount(), 3u);
}

TEST_F(ZRBattleActivityTest, ReplayWithoutAnEndTimeEndsWhenItsLastTroopFallsUnlessTheRaidKeptSome)
{
    // The recorded army holds 20 infantry, 10 musketeers and 5 thieves, the log places four;
    // an army of just those four kept none.
    const struct {
        const char* name;
        const char* army;
        bool endsWithTheFall;
    } cases[] = {{"troops kept", nullptr, false},
                 {"none kept", R"([{"type":1,"cnt":2,"level":2},{"type":2,"cnt":1,"level":1},{"type":3,"cnt":1,"level":1}])",
                  true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZRBattleActivity* battle = open("replay.json", ZR_MAP_SCENE_STATE_REPLAY, [&c](json_t& json) {
            json_t* data = json_object_get(&json, "data");
            json_object_del(data, "end_time");
            if (c.army)
                json_object_set_new(json_object_get(data, "sence"), "army", parseJson(c.army));
        });
        // The value -1 means that no end was recorded, so the battle has to work out its end from
        // the troops.
        EXPECT_EQ(battle->getReplayEndStep(), -1);
        // The second battle's scene comes through the doors; the replay starts once they open.
        battle->onTransitionDone();
        steps(1);
        // While entries are still to come, the fallen troops end nothing.
        const auto killAll = [battle] {
            // Runs over a copy of the list, so the battle may change its own while troops fall.
            // The copied pointers also keep each soldier alive through the call.
            for (const eng::RetainPtr<ZRSoldier>& troop : std::vector<eng::RetainPtr<ZRSoldier>>(battle->getSoldiers())) {
                bool died = false;
                // Damage equal to the hit points left is just enough to kill.
                battle->soldierHurt(troop.get(), nullptr, troop->getHP(), died);
            }
        };
        killAll();
        EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseFighting);
        // The last entry, at 1 s, is due on step 60; together with the single step before, 61
        // frames have run and it is on the map.
        steps(60);
        ASSERT_EQ(battle->getReplayedCount(), 4u);
        killAll();
        if (c.endsWithTheFall) {
            EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseEnded);
            // The end is noted on the step the clock stands on when the last troop falls, after 1
            // + 60 frames.
            EXPECT_EQ(battle->getEndStep(), 61);
        } else {
            EXPECT_EQ(battle->getPhase(), ZRBattleActivity::PhaseFighting);
        }
        battle_->clearUpActivity();
        battle_.reset();
    }
}

TEST_F(ZRBattleActivityTest, TheFightEndsOnItsTimeLimitStepHoweverLongTheScoutingWas)
{
    // Scouting ends by the overlay's time-up or by the first placement, at any moment.
    for (const int scoutingSteps : {0, 1038}) {
        SCOPED_TRACE(scoutingSteps);
        open("raid.json", ZR_MAP_SCENE_STATE_RAID);
        steps(scoutingSteps);
        // The time-up starts the fight and its clock in both rounds. The touch after it only
        // fields a troop and must not start the clock anew.
        post("NOTIFICATION_TAG_BATTLE_WAIT_TIMEUP");
        touch(5, 5);
        steps(static_cast<int>(ZRBattleActivity::TimeLimitSteps));
        EXPECT_EQ(battle_->getPhase(), ZRBattleActivity::PhaseFighting);
        // As with a replay's end, the limit is acted on in the frame that begins on the limit
        // step, one frame after the clock has reached it.
        steps(1);
        EXPECT_EQ(battle_->getPhase(), ZRBattleActivity::PhaseEnded);
        EXPECT_EQ(battle_->getEndStep(), ZRBattleActivity::TimeLimitSteps);
        // The fight lasted 10,800 steps or 180 s. The report adds 0.3 s for each of these seconds:
        // 180 + 54 = 234 s.
        EXPECT_EQ(sentOn("war.warHandler.end"), std::vector<std::string>{R"({"t":234000000})"});
        battle_->clearUpActivity();
        battle_.reset();
        TagWatch::sent_.clear();
    }
}

TEST_F(ZRBattleActivityTest, BadReplayEntriesAreSkippedNeverPlacedAsNoKind)
{
    LogCapture capture;
    ZRBattleActivity* battle = open("replay.json", ZR_MAP_SCENE_STATE_REPLAY, [](json_t& json) {
        json_t* log = json_object_get(json_object_get(&json, "data"), "soldier_log");
        // Only the entries added below remain. The first is a usable placement; the others are
        // each spoiled in one way, such as an unknown kind, level 8 or 0, too few fields, x at 50,
        // a negative time or a time given as text.
        json_array_clear(log);
        for (const char* entry : {R"([0,5,5,"s01",0,0,2])", R"([0,5,5,"s99",0,0,2])", R"([0,5,5,"s01",0,0,8])",
                                  R"([0,5,5,"s01",0,0,0])", R"([0,5,5,"s01"])", R"({"t":0})", R"([0,50,5,"s01",0,0,2])",
                                  R"([-1,5,5,"s01",0,0,2])", R"(["0",5,5,"s01",0,0,2])", R"([0,5,5,7,0,0,2])"})
            json_array_append_new(log, json_loads(entry, 0, nullptr));
    });
    EXPECT_EQ(battle->getReplayLog().size(), 1u);
    // Entries are numbered from 0, so 9 is the last of the ten. Its message shows that the reading
    // went through the whole list and did not stop at the first bad entry.
    EXPECT_TRUE(capture.contains("replay entry 9 is no placement"));
    steps(1);
    ASSERT_EQ(battle->getSoldiers().size(), 1u);
    EXPECT_EQ(battle->getSoldiers().front()->getRoleType(), ZR_ROLE_INFANTRY);
}

TEST_F(ZRBattleActivityTest, ReplayGivesTheViewersRunesBack)
{
    json_t* own = parseJson(R"([{"id":"p1002"}])");
    ZRResourcesManager::getInstance()->setMainRune(own);
    // A deep copy, so the comparison at the end would also notice a change made inside the stored
    // runes.
    json_t* before = json_deep_copy(ZRResourcesManager::getInstance()->getMainRune());
    json_t* ownTechnologies = parseJson(R"([{"level":1},{"level":1},{"level":1},{"level":7}])");
    ZRResourcesManager::getInstance()->setMainTech(ownTechnologies);
    ZRBattleActivity* battle = open("replay.json", ZR_MAP_SCENE_STATE_REPLAY);
    steps(1);
    // The troops fight with the recorded attacker's research, level 3: an infantry of level 2
    // hits for 11 and 6 more, not with the viewer's 7 nor the defender's 0.
    ASSERT_FALSE(battle->getSoldiers().empty());
    EXPECT_EQ(battle->getSoldiers().front()->getAttackTechnology(), 3);
    EXPECT_EQ(battle->getSoldiers().front()->getDamage(), 17);
    // Ends the battle, which is when the viewer's own runes and research have to be back in the
    // store. Both are compared by content, not by address.
    post("NOTIFICATION_TAG_BATTLE_AI_STOP");
    EXPECT_TRUE(json_equal(ZRResourcesManager::getInstance()->getMainRune(), before));
    EXPECT_TRUE(json_equal(ZRResourcesManager::getInstance()->getMainTech(), ownTechnologies));
    json_decref(before);
    json_decref(own);
    json_decref(ownTechnologies);
}

// --- the clock -----------------------------------------------------------------------------

// The placements the battle logged, each with the step of the fight it came on.
std::vector<std::string> placementLines(const LogCapture& capture)
{
    // Lines are picked by the words " of the fight", so the test depends on that wording in the
    // battle's log message. They are kept whole and in order, and raid and replay are compared
    // text by text.
    std::vector<std::string> placements;
    for (const std::string& line : capture.lines())
        if (line.find(" of the fight") != std::string::npos)
            placements.push_back(line);
    return placements;
}

// Each parameter is a frame rate and a frame width. Deriving from the battle fixture gives the
// runs the same helpers and the same reset of shared state.
class BattleClockRoadTest : public ZRBattleActivityTest,
                            public ::testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(BattleClockRoadTest, ReplayedRaidPlacesEveryTroopOnItsRaidStep)
{
    const int framesPerSecond = std::get<0>(GetParam());
    const float frameWidth = std::get<1>(GetParam());
    // The height is three quarters of the width: 1024 x 768 or 2048 x 1536.
    eng::Director::getInstance()->setFrameSize(eng::Size(frameWidth, frameWidth * 0.75f));
    const float frame = 1.0f / static_cast<float>(framesPerSecond);

    // The raid: touches between frames, at uneven moments.
    open("raid.json", ZR_MAP_SCENE_STATE_RAID);
    std::vector<std::string> raid;
    {
        // This capture lives only in the inner block, so it has ended before the replay's capture
        // begins and the two sets of lines do not mix.
        LogCapture capture;
        int tile = 2;
        // At 60 frames a second the touches fall on steps 0, 7, 8, 21, 21 and 50. The pauses of 0
        // give a touch before any time has passed and two touches on the same step, whose order
        // the replay has to keep.
        for (const int pause : {0, 7, 1, 13, 0, 29}) {
            steps(pause, frame);
            touch(tile++, 3);
        }
        steps(20, frame);
        post("NOTIFICATION_TAG_BATTLE_END_BATTLE");
        raid = placementLines(capture);
    }
    const int64_t raidEndStep = battle_->getEndStep();
    // Six touches have to give six lines. Otherwise two equally short lists could match at the end
    // and hide troops that were never placed.
    ASSERT_EQ(raid.size(), 6u);

    // The server's log of it, as the replay reads it back.
    json_t* replay = loadFixture("replay.json");
    json_t* data = json_object_get(replay, "data");
    json_t* log = json_object_get(data, "soldier_log");
    json_array_clear(log);
    for (const std::string& body : sentOn("war.warHandler.soldierSend")) {
        json_t* sent = parseJson(body);
        // Packs time, x, y, kind, two zeros and level in the order the replay reads them. "O" adds
        // a reference of its own to each value, so the sent body can be released right after; "o"
        // would take over a reference that still belongs to it.
        json_array_append_new(log, json_pack("[OOOOiiO]", json_object_get(sent, "t"), json_object_get(sent, "x"),
                                             json_object_get(sent, "y"), json_object_get(sent, "st"), 0, 0,
                                             json_object_get(sent, "level")));
        json_decref(sent);
    }
    const std::vector<std::string> ends = sentOn("war.warHandler.end");
    ASSERT_EQ(ends.size(), 1u);
    json_t* end = parseJson(ends.front());
    // Goes in as reported, with the added tenths, because the replay turns the time back itself.
    // json_object_set keeps its own reference, so the body can be released.
    json_object_set(data, "end_time", json_object_get(end, "t"));
    json_decref(end);
    // The bodies and the end step have been read by now. The raid is cleaned up before the replay
    // is built, since both use the same shared record.
    battle_->clearUpActivity();
    battle_.reset();

    // The replay, at the same frame rate.
    LogCapture capture;
    // Built by hand, because open() reads its JSON from a fixture file and this one was put
    // together above.
    battle_.reset(new ZRBattleActivity(*replay, ZR_MAP_SCENE_STATE_REPLAY, false));
    battle_->release();
    json_decref(replay);
    battle_->startActivity();
    // The first frame has no length, as in open(). The raid took 70 frames, so 400 is ample, and
    // the limit makes a replay that never ends fail at the check below instead of running on.
    for (int count = 0; count < 400 && battle_->getPhase() != ZRBattleActivity::PhaseEnded; ++count)
        eng::Director::getInstance()->stepFrame(count == 0 ? 0 : frame);
    EXPECT_EQ(battle_->getPhase(), ZRBattleActivity::PhaseEnded);
    // Each line holds the step of its placement, so equal lists mean the same troops on the same
    // steps in the same order.
    EXPECT_EQ(placementLines(capture), raid);
    // The raid ended by its end button: the replay ends on the same step.
    EXPECT_EQ(battle_->getEndStep(), raidEndStep);
}

// Four runs, each frame rate with each width. The names, such as "30fps_1024wide", are built from
// letters, digits and underscores, since a test name may hold nothing else; the width is cast to
// int to keep the decimal point out.
INSTANTIATE_TEST_SUITE_P(FrameRatesAndSizes, BattleClockRoadTest,
                         ::testing::Combine(::testing::Values(30, 60), ::testing::Values(1024.0f, 2048.0f)),
                         [](const ::testing::TestParamInfo<BattleClockRoadTest::ParamType>& info) {
                             return std::to_string(std::get<0>(info.param)) + "fps_" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param))) + "wide";
                         });

}  // namespace
