#include <gtest/gtest.h>

#include <jansson.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRBattleFinalState.h"
#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Role/ZRSoldier.h"
#include "UI/Battle/ZRMercenaryButton.h"
#include "UI/Social/RevengeWarInfo.h"
#include "ZRApplication.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ServerReplyFixture.h"
#include "tests/support/ShippedBuildingsStage.h"

namespace {

// A raid and its replay run out in frames that wait on the server, so the bound is generous.
constexpr double kBattleBound = 60;

// The shipped sheets a battle and its way home draw from: the buildings', the troops' (the
// start screen loads them in the game), the mercenary buttons' and the transition's doors.
void openBattleStage()
{
    ShippedBuildingsStage::open();
    for (const char* sheet : {"role_big_img.plist", "battle_overlay.plist", "transition.plist"})
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

ZRBattleActivity* currentBattle()
{
    return dynamic_cast<ZRBattleActivity*>(ZRApplication::getCurrentActivity());
}

std::vector<std::string> placementLines(const LogCapture& capture)
{
    std::vector<std::string> placements;
    for (const std::string& line : capture.lines())
        if (line.find(" of the fight") != std::string::npos)
            placements.push_back(line);
    return placements;
}

// The shipped battle stage on an empty scene, the navigation hub listening, and a local game
// server to fight against; each road starts its server its own way.
class BattleStageTest : public testing::Test {
protected:
    void openStage()
    {
        openBattleStage();
        ZRBattleUnitDataSource::getInstance()->resetData();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        ZRActivityNaviManager* hub = ZRActivityNaviManager::sharedNaviManager();
        hub->initObservers();
        hub->setOnLoadData(false);
        hub->setOnTransition(false);
    }

    void TearDown() override
    {
        link_->disconnectServer();
        ZRApplication::dropActivities();
        ZRBattleUnitDataSource::getInstance()->resetData();
        eng::AutoreleasePool::current().drain();
        ShippedBuildingsStage::close();
    }

    LocalGameServer server_;
    ZRNetworkService* link_ = ZRNetworkService::getInstance();
};

// A raid on a random opponent against the local game server, its server log read back, its
// replay from that log, and the way home.
class ZRBattleRoadTest : public BattleStageTest {
protected:
    void SetUp() override
    {
        openStage();
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setShieldTime(0);
        store->setCurrTroopCount(10);
        store->setCurrentGold(1000000);
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/battle/server.json"))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }
};

TEST_F(ZRBattleRoadTest, RaidIsLoggedByTheServerAndReplaysOnItsSteps)
{
    // The attack menu's search for a random opponent.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_NAVI_ATTACK_USER");
    ASSERT_TRUE(pumpUntil([] { return currentBattle() != nullptr; }, kBattleBound));
    ZRBattleActivity* raid = currentBattle();
    EXPECT_EQ(raid->getSceneState(), ZR_MAP_SCENE_STATE_RAID);
    EXPECT_TRUE(raid->getIsAttackFriend());

    std::vector<std::string> placed;
    {
        LogCapture capture;
        int tile = 2;
        for (const int frames : {0, 9, 1, 30}) {
            for (int frame = 0; frame < frames; ++frame)
                eng::Director::getInstance()->stepFrame(1.0f / 60);
            raid->placeSolider(eng::Point(), ZRMapCoordinate(tile++, 4));
        }
        for (int frame = 0; frame < 60; ++frame)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BATTLE_END_BATTLE");
        placed = placementLines(capture);
    }
    ASSERT_EQ(placed.size(), 4u);
    ASSERT_TRUE(pumpUntil([this] { return server_.logSize("war.warHandler.end") == 1; }, 30));
    json_t* placements = server_.log("war.warHandler.soldierSend");
    ASSERT_EQ(json_array_size(placements), 4u);
    const json_t* last = json_object_get(json_array_get(placements, 3), "body");
    EXPECT_EQ(json_integer_value(json_object_get(last, "t")), 40 * 1000000 / 60);
    EXPECT_EQ(json_integer_value(json_object_get(last, "tpid")), 77);
    json_decref(placements);
    EXPECT_GE(server_.logSize("war.warHandler.update1"), 1u);

    // The replay of the stored battle, from the server's own log.
    RevengeWarInfo info;
    info.revengeWarId = 9;
    LogCapture capture;
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR",
                                                            info.createDictionary());
    ASSERT_TRUE(pumpUntil([raid] { return currentBattle() && currentBattle() != raid; }, kBattleBound));
    ZRBattleActivity* replay = currentBattle();
    EXPECT_EQ(replay->getSceneState(), ZR_MAP_SCENE_STATE_REPLAY);
    ASSERT_TRUE(pumpUntil([replay] { return replay->getPhase() == ZRBattleActivity::PhaseEnded; }, kBattleBound));
    EXPECT_EQ(placementLines(capture), placed);
    EXPECT_EQ(server_.logSize("war.warHandler.soldierSend"), 4u);

    // Home again.
    replay->battleEnd();
    ASSERT_TRUE(pumpUntil([] { return dynamic_cast<ZRHomeActivity*>(ZRApplication::getCurrentActivity()) != nullptr; },
                          kBattleBound));
}

// The link drops in the middle of a raid. The fight ends where it stands, under the dialog,
// and what the player placed (even the troop placed after the drop, which never left) and
// the raid's end reach the server once, in order, after the player is back.
TEST_F(ZRBattleRoadTest, ARaidCutByADroppedLinkReachesTheServerWholeAfterTheNextLogin)
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_NAVI_ATTACK_USER");
    ASSERT_TRUE(pumpUntil([] { return currentBattle() != nullptr; }, kBattleBound));
    // The raid's reply names the attacking player.
    const int attacker = ZRResourcesManager::getInstance()->getPlayerID();
    ASSERT_NE(attacker, 0);
    ZRBattleActivity* raid = currentBattle();
    eng::Director* director = eng::Director::getInstance();
    raid->placeSolider(eng::Point(), ZRMapCoordinate(2, 4));
    for (int frame = 0; frame < 30; ++frame)
        director->stepFrame(1.0f / 60);
    raid->placeSolider(eng::Point(), ZRMapCoordinate(3, 4));
    ASSERT_TRUE(pumpUntil([this] { return server_.logSize("war.warHandler.soldierSend") == 2; }, 30));

    ASSERT_FALSE(server_.command(R"({"cmd":"drop"})").empty());
    // Waited for without a frame, so the drop's notice stays undelivered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (link_->isConnected() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(link_->isConnected());
    // Placed before the game has heard of the drop: it waits in the link.
    raid->placeSolider(eng::Point(), ZRMapCoordinate(4, 4));
    ASSERT_TRUE(pumpUntil([raid] { return raid->getPhase() == ZRBattleActivity::PhaseEnded; }, 30));
    const int64_t endTime = ZRBattleActivity::reportedEndTime(raid->getBattleClock().microseconds());
    const eng::Point troopAt = raid->getSoldiers().front()->getPosition();
    for (int frame = 0; frame < 120; ++frame)
        director->stepFrame(1.0f / 60);
    EXPECT_EQ(raid->getSoldiers().front()->getPosition(), troopAt) << "the fight went on under the dialog";

    // What "重新登录" does to the link, then the next login's entry.
    link_->disconnectServer();
    ASSERT_TRUE(server_.connect());
    link_->releaseHeldRequests(attacker);
    ASSERT_TRUE(pumpUntil([this] { return server_.logSize("war.warHandler.end") == 1; }, 30));

    json_t* placements = server_.log("war.warHandler.soldierSend");
    ASSERT_EQ(json_array_size(placements), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const json_t* body = json_object_get(json_array_get(placements, i), "body");
        EXPECT_EQ(json_integer_value(json_object_get(body, "x")), static_cast<json_int_t>(2 + i)) << i;
    }
    json_decref(placements);
    const std::string answer = server_.command(R"({"cmd":"log"})");
    json_t* parsed = json_loads(answer.c_str(), 0, nullptr);
    const json_t* requests = json_object_get(parsed, "log");
    const json_t* last = json_array_get(requests, json_array_size(requests) - 1);
    EXPECT_STREQ(json_string_value(json_object_get(last, "route")), "war.warHandler.end");
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(last, "body"), "t")), endTime);
    json_decref(parsed);
}

// Battles against the local game server's player model and stored opponents: what the game's
// player store holds and what the server's model holds must agree.
class ZRModelBattleRoadTest : public BattleStageTest {
protected:
    virtual const char* scenario() const = 0;

    void SetUp() override
    {
        openStage();
        ASSERT_TRUE(server_.start(scenario(), {"--referee", ZR_BATTLE_REFEREE}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    // A login's entry request, answered before this returns.
    bool logIn()
    {
        const std::size_t before = server_.logSize("connector.entryHandler.entry");
        link_->send(new ZRRequest("connector.entryHandler.entry"));
        return pumpUntil([this, before] { return server_.logSize("connector.entryHandler.entry") > before; });
    }

    // The server's model as {"cmd": "model"} answers it (a new reference).
    json_t* model() { return json_loads(server_.command(R"({"cmd":"model"})").c_str(), 0, nullptr); }

    int playerFigure(const char* name)
    {
        json_t* held = model();
        const int value = static_cast<int>(json_integer_value(json_object_get(json_object_get(held, "player"), name)));
        json_decref(held);
        return value;
    }

};

// The stored opponents attack the player's base while the player is away
// (tests/fixtures/battle/model_home.json, fought by the battle referee): the defence log tells
// what the replay of the attack shows.
class ZRDefenceRoadTest : public ZRModelBattleRoadTest {
protected:
    const char* scenario() const override { return ZR_TEST_FIXTURES "/battle/model_home.json"; }
};

TEST_F(ZRDefenceRoadTest, AnAttackWhileThePlayerWasAwayIsLoggedAsItsReplayEndsAndMarkedWhenRevenged)
{
    ASSERT_TRUE(logIn());
    EXPECT_EQ(server_.handlerState("raid", "defences"), "[]") << "nobody attacks at once";
    const int gold = playerFigure("gold");
    const int elixir = playerFigure("elixir");
    const int rank = playerFigure("rank");
    ASSERT_FALSE(server_.command(R"({"cmd":"clock","advance":32400})").empty());
    ASSERT_TRUE(logIn());

    json_t* defences = json_loads(server_.handlerState("raid", "defences").c_str(), 0, nullptr);
    ASSERT_EQ(json_array_size(defences), 1u);
    const json_t* data = json_object_get(json_array_get(defences, 0), "data");
    const json_t* stat = json_object_get(data, "statInfo");
    const int wid = static_cast<int>(json_integer_value(json_object_get(data, "wid")));
    const int goldLost = static_cast<int>(json_integer_value(json_object_get(stat, "gold")));
    const int elixirLost = static_cast<int>(json_integer_value(json_object_get(stat, "elixir")));
    const int stars = static_cast<int>(json_integer_value(json_object_get(stat, "star_cnt")));
    const std::string ruins = json_string_value(json_object_get(stat, "ruins_cnt"));
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(data, "user"), "id")), 9101);
    EXPECT_GT(goldLost + elixirLost, 0) << "the attack took loot";
    // The storages' share of it left the player; the mine's left the mine.
    EXPECT_LT(playerFigure("gold"), gold);
    EXPECT_LE(gold - playerFigure("gold"), goldLost);
    EXPECT_EQ(elixir - playerFigure("elixir"), elixirLost);
    EXPECT_EQ(playerFigure("rank") - rank, json_integer_value(json_object_get(stat, "rank")));
    json_decref(defences);

    // The battle log begins with it.
    eng::RetainPtr<ReplyLog> replies(new ReplyLog());
    replies->release();
    auto* list = new ZRRequest("player.msgHandler.list");
    list->putInt("type", 1);
    list->setResponse(new ZRResponse(replies.get(), responseSelector(&ReplyLog::onReply)));
    link_->send(list);
    ASSERT_TRUE(pumpUntil([&replies] { return !replies->replies.empty(); }));
    const json_t* first = json_array_get(json_object_get(replies->replies.front(), "list"), 0);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(first, "data"), "wid")), wid);
    // Fought as the player logged in: moments ago on the server's running clock.
    const json_int_t passed = json_integer_value(json_object_get(first, "pass_time"));
    EXPECT_GE(passed, 0);
    EXPECT_LT(passed, 60);

    RevengeWarInfo info;
    info.revengeWarId = wid;
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR",
                                                            info.createDictionary());
    ASSERT_TRUE(pumpUntil([] { return currentBattle() != nullptr; }, kBattleBound));
    ZRBattleActivity* replay = currentBattle();
    EXPECT_EQ(replay->getSceneState(), ZR_MAP_SCENE_STATE_REPLAY);
    ASSERT_TRUE(pumpUntil([replay] { return replay->getPhase() == ZRBattleActivity::PhaseEnded; }, 120));
    const ZRBattleFinalState end = ZRBattleFinalState::of(*replay);
    EXPECT_EQ(end.goldLost, goldLost);
    EXPECT_EQ(end.elixirLost, elixirLost);
    EXPECT_EQ(static_cast<int>(end.stars), stars);
    EXPECT_EQ(std::to_string(end.percent) + "%", ruins);

    // The revenge on the attacker marks the attack revenged.
    RevengeWarInfo revenge = info;
    revenge.revengeMsgId = wid;
    revenge.targetPlayerId = 9101;
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_MESSAGE_REVENGE_WAR",
                                                            revenge.createDictionary());
    ASSERT_TRUE(pumpUntil([replay] { return currentBattle() && currentBattle() != replay; }, kBattleBound));
    ZRBattleActivity* raid = currentBattle();
    EXPECT_EQ(raid->getSceneState(), ZR_MAP_SCENE_STATE_RAID);
    raid->placeSolider(eng::Point(), ZRMapCoordinate(2, 4));
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_BATTLE_END_BATTLE");
    ASSERT_TRUE(pumpUntil([this] { return server_.logSize("war.warHandler.end") == 1; }, 30));
    json_t* revenged = json_loads(server_.handlerState("raid", "defences").c_str(), 0, nullptr);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(json_array_get(revenged, 0), "data"), "is_revenge")), 1);
    json_decref(revenged);
}

// A raid of the game on a stored opponent (tests/fixtures/battle/model_raid.json), with a
// mercenary bought, then home.
class ZRModelRaidRoadTest : public ZRModelBattleRoadTest {
protected:
    const char* scenario() const override { return ZR_TEST_FIXTURES "/battle/model_raid.json"; }

    // Every troop of the troop bar, kind after kind, along the open row above the opponent's base.
    static void placeEveryTroop(ZRBattleActivity& raid)
    {
        ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
        int tile = 0;
        for (std::size_t index = 0; index < record->getDataSource()->count(); ++index) {
            record->selectedIndex = static_cast<int>(index);
            const auto* item = static_cast<const ZRBattleUnitItem*>(record->getDataSource()->objectAtIndex(index));
            for (int left = item->count; left > 0; --left) {
                raid.placeSolider(eng::Point(), ZRMapCoordinate(12 + tile++ % 20, 11));
                eng::Director::getInstance()->stepFrame(1.0f / 60);
            }
        }
    }

    // The army of the store and of the model agree kind by kind.
    void expectTheArmiesToAgree()
    {
        json_t* held = model();
        const json_t* army = json_object_get(held, "army");
        const eng::Dictionary* stored = ZRResourcesManager::getInstance()->getArmy();
        ASSERT_NE(stored, nullptr);
        std::size_t kinds = 0;
        for (std::size_t i = 0; i < json_array_size(army); ++i) {
            const json_t* entry = json_array_get(army, i);
            const std::string kind = std::to_string(json_integer_value(json_object_get(entry, "type")));
            const eng::Dictionary* own = stored->dictionaryForKey(kind);
            ASSERT_NE(own, nullptr) << kind;
            EXPECT_EQ(own->intForKey("cnt"), json_integer_value(json_object_get(entry, "cnt"))) << kind;
            ++kinds;
        }
        std::size_t storedKinds = 0;
        for (const auto& entry : *stored)
            storedKinds += static_cast<const eng::Dictionary*>(entry.object)->intForKey("cnt") > 0 ? 1 : 0;
        EXPECT_EQ(storedKinds, kinds);
        json_decref(held);
    }

    void expectTheFiguresToAgree()
    {
        const ZRResourcesManager* store = ZRResourcesManager::getInstance();
        EXPECT_EQ(static_cast<int>(store->getCurrentGold()), playerFigure("gold"));
        EXPECT_EQ(static_cast<int>(store->getCurrentEnergy()), playerFigure("elixir"));
        EXPECT_EQ(static_cast<int>(store->getCurrentDiamond()), playerFigure("gem"));
    }
};

TEST_F(ZRModelRaidRoadTest, TheLootAndGemsOfARaidAgreeOnBothSidesAndHomeBringsTheArmyAndHonourTheServerKept)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    store->setShieldTime(0);
    store->setCurrTroopCount(10);
    store->setCurrentGold(1000000);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_NAVI_ATTACK_USER");
    ASSERT_TRUE(pumpUntil([] { return currentBattle() != nullptr; }, kBattleBound));
    ZRBattleActivity* raid = currentBattle();
    const int goldBefore = playerFigure("gold");
    expectTheFiguresToAgree();

    // Ten more of kind 1 (level 2) for 10 gems.
    const eng::Array* offers = ZRBattleUnitDataSource::getInstance()->getMercenaryArray();
    ASSERT_TRUE(offers && offers->count() == 3);
    auto* offer = static_cast<ZRMercenaryButton*>(offers->objectAtIndex(0));
    raid->placeSolider(eng::Point(), ZRMapCoordinate(12, 11));
    offer->buttonClicked(nullptr, 0);
    ASSERT_TRUE(pumpUntil([offer] { return offer->getBuyTimes() == 1; }));
    placeEveryTroop(*raid);
    ASSERT_TRUE(pumpUntil([raid] { return raid->getPhase() == ZRBattleActivity::PhaseEnded; }, 120));
    ASSERT_TRUE(pumpUntil([this] { return server_.logSize("war.warHandler.end") == 1; }, 30));
    EXPECT_GT(playerFigure("gold"), goldBefore) << "the raid took loot";
    expectTheFiguresToAgree();
    EXPECT_EQ(server_.logSize("war.warHandler.soldierSend"), 20u + 10u + 10u);

    raid->battleEnd();
    ASSERT_TRUE(pumpUntil([] { return dynamic_cast<ZRHomeActivity*>(ZRApplication::getCurrentActivity()) != nullptr; },
                          kBattleBound));
    expectTheFiguresToAgree();
    EXPECT_EQ(static_cast<int>(store->getCurrentTrophies()), playerFigure("rank"));
    expectTheArmiesToAgree();
}

}  // namespace
