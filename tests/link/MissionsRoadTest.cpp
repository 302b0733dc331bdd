/*
 * Drives the real windows for missions, leaderboards and campaign levels against the local game
 * server, without touches: the tests call the button handlers directly. A window asks for its list
 * after it is created, so each test pumps until the data is there before it reads cells, labels or
 * amounts. What a claim or a reset changed is checked in the window and the resources manager, and
 * again after the list was fetched anew, to show that the server kept it. The singletons for
 * director, store and network outlive a test, so SetUp and TearDown bring them back to an empty
 * state.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "UI/Campaign/ZRDuplicateLayer.h"
#include "UI/Campaign/ZRDuplicateLayerViewCell.h"
#include "UI/Social/ZRRankLayer.h"
#include "UI/Social/ZRRankTableViewCell.h"
#include "UI/Social/ZRTaskLayer.h"
#include "UI/Social/ZRTaskTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Dictionary.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RoadStage.h"

namespace {

// The missions window, the leaderboards and the campaign list against the local game server,
// which keeps the missions claimed and the campaign levels reset.
class MissionsRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage_.open({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                     "uihub_normal_rgba8888.plist", "uihub_home.plist", "friends.plist", "battle_overlay.plist",
                     "battle_end.plist", "missions.plist"});
        // Ends the set-up if opening the stage recorded a failure, which by itself would not stop
        // this function.
        ASSERT_FALSE(HasFailure());
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        // One frame lets the director take up the replaced scene, to which show() adds the
        // windows.
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        store()->reset();
        // Set after the reset, so that the reset cannot undo it.
        store()->setGuideStep(100);
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/road/game.json") && server_.connect())
            << "scripts/deps installs the test game server";
    }

    void TearDown() override
    {
        // The link goes first, so no reply arrives for a window being removed. The empty scene
        // then replaces the windows while the stage is still open, and the stage closes last.
        ZRNetworkService::getInstance()->disconnectServer();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        store()->erasePendingNotifyData(NOTIFYS_DATA_MESSAGE_UNREAD);
        store()->reset();
        stage_.close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    static void show(eng::Node* screen)
    {
        eng::Director::getInstance()->getRunningScene()->addChild(screen);
    }

    // Members are destroyed in reverse order, so the server goes before the stage.
    RoadStage stage_;
    LocalGameServer server_;
};

TEST_F(MissionsRoadTest, AClaimedMissionStaysClaimedAndThePushedCountsFollow)
{
    // Well above the 2000 gold that the claim pays.
    store()->setMaxGoldStorage(100000);
    ZRTaskLayer* window = ZRTaskLayer::createWithType(TASK_TYPE_BUILD);
    ASSERT_NE(window, nullptr);
    show(window);
    // The list is null until the reply has come, and the cell below is read from it.
    ASSERT_TRUE(pumpUntil([&] { return window->getList(TASK_TYPE_BUILD) != nullptr; }));
    auto* cell = dynamic_cast<ZRTaskTableViewCell*>(window->getTable(TASK_TYPE_BUILD)->cellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->getClaimButton()->isVisible());
    cell->getReward(cell->getClaimButton(), 0);
    // Waits on the diamonds, which go to 5 with the server's answer, before the gold and the label
    // are read.
    ASSERT_TRUE(pumpUntil([&] { return store()->getCurrentDiamond() == 5; }));
    EXPECT_EQ(store()->getCurrentGold(), 2000u);
    EXPECT_EQ(cell->getStateLabel()->getString(), "已领取");
    // The push after the claim: nothing claimable is left on the building tab.
    ASSERT_TRUE(pumpUntil([&] { return store()->pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD) != nullptr; }));
    eng::Node* badge = window->getTabButton(TASK_TYPE_BUILD)->getChildByTag(ZRTaskLayer::kBadgeTags[TASK_TYPE_BUILD]);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(window->getTabButton(TASK_TYPE_DAILY)->getChildByTag(ZRTaskLayer::kBadgeTags[TASK_TYPE_DAILY])->isVisible());
    // A second claim of the same mission is the server's silent refusal.
    cell->showClaimable(1101);
    // The cell was just set back to claimable for mission 1101, so the claim goes out although it
    // was paid before.
    cell->getReward(cell->getClaimButton(), 0);
    // A silent refusal gives nothing to wait for, so the list is asked for again, and the removal
    // of its loading node marks when to compare: still 5 diamonds, not 10.
    window->getTaskListByType(TASK_TYPE_BUILD);
    ASSERT_TRUE(pumpUntil([&] { return window->getBackground()->getChildByTag(ZRTaskLayer::kLoadingTag) == nullptr; }));
    EXPECT_EQ(store()->getCurrentDiamond(), 5u);
    // The cell is fetched anew, as the table was filled from a new list.
    EXPECT_EQ(dynamic_cast<ZRTaskTableViewCell*>(window->getTable(TASK_TYPE_BUILD)->cellAtIndex(0))->getStateLabel()->getString(),
              "已领取");
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

TEST_F(MissionsRoadTest, TheBoardsComeFromTheirRoutes)
{
    ZRRankLayer* window = ZRRankLayer::createWithType(RANK_TYPE_CLAN);
    ASSERT_NE(window, nullptr);
    show(window);
    ASSERT_TRUE(pumpUntil([&] { return window->getList(RANK_TYPE_CLAN) != nullptr; }));
    EXPECT_EQ(json_array_size(window->getList(RANK_TYPE_CLAN)), 3u);
    // The second board is requested by switching to its tab, and its list is waited for
    // separately.
    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_HONOUR), 0);
    ASSERT_TRUE(pumpUntil([&] { return window->getList(RANK_TYPE_HONOUR) != nullptr; }));
    // Rows count from 0, so index 3 shows place 4.
    auto* fourth = dynamic_cast<ZRRankTableViewCell*>(window->getTable(RANK_TYPE_HONOUR)->cellAtIndex(3));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->getPlaceDigits()->getString(), "4");
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

TEST_F(MissionsRoadTest, AResetLevelComesBackResetInTheNextList)
{
    store()->setCurrentDiamond(250);
    ZRDuplicateLayer* list = ZRDuplicateLayer::create(eng::Size(1024, 600));
    ASSERT_NE(list, nullptr);
    list->setPosition(eng::Point(0, 700));
    show(list);
    ASSERT_TRUE(pumpUntil([&] { return list->getTableView() != nullptr; }));
    EXPECT_EQ(list->levelAt(0)->valueForKey("gold_snatch"), "2200");
    list->btnClick(1, 0);
    // The reset costs 20 of the 250 diamonds.
    ASSERT_TRUE(pumpUntil([&] { return store()->getCurrentDiamond() == 230; }));
    // Read before the list is fetched again, so the window itself has already updated the level.
    EXPECT_EQ(list->levelAt(0)->valueForKey("gold"), "4000");
    list->reGetFBList();
    // The new price of 40 marks the arrival of the fetched list; the snatched gold, 2200 before,
    // is now 0 from the server too.
    ASSERT_TRUE(pumpUntil([&] { return list->levelAt(0)->dictionaryForKey("reset")->valueForKey("price_left") == "40"; }));
    EXPECT_EQ(list->levelAt(0)->valueForKey("gold_snatch"), "0");
    // Looks into the server's own record as well, not just at what the window shows.
    EXPECT_NE(server_.handlerState("missions", "levels").find(R"("cfg":0)"), std::string::npos);
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

} // namespace
