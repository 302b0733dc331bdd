#include <gtest/gtest.h>

#include <jansson.h>

#include <functional>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "UI/Battle/ZRAttackMainLayer.h"
#include "UI/Campaign/ZRDuplicateLayer.h"
#include "UI/Social/ZRRankLayer.h"
#include "UI/Social/ZRTaskLayer.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScreenshotStage.h"

namespace {

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;

// Replies by route, as the road's game server gives them to a fresh player.
const char* replyFor(const std::string& route)
{
    if (route == "mission.missionHandler.getPlayerMissions")
        return R"({"code": 200, "ret": [
            {"id": "900", "completed": 1, "rewarded": 0},
            {"id": "901", "name": "收集金币", "list": [{"desc": "收集5000金币", "curr": 5000, "max": 5000}],
             "reward": {"gold": 500, "ex": 0, "gem": 0}, "completed": 1, "rewarded": 0},
            {"id": "902", "name": "训练士兵", "list": [{"desc": "训练10名士兵", "curr": 4, "max": 10}],
             "reward": {"gold": 0, "ex": 300, "gem": 2}, "completed": 0, "rewarded": 0}]})";
    if (route == "player.rankHandler.rank")
        return R"({"code": 200, "list": [
            {"pid": 8002, "name": "铁壁将军", "rank": 2460, "vip": 3, "num": 1, "clan_id": 40, "up": 5},
            {"pid": 8003, "name": "SunWellKeeper", "rank": 2210, "vip": 0, "num": 2, "clan_id": 0, "up": -2},
            {"pid": 8004, "name": "晨风", "rank": 1980, "vip": 0, "num": 3, "clan_id": 0, "up": 0},
            {"pid": 8005, "name": "北境守望", "rank": 1500, "vip": 0, "num": 4, "clan_id": 0, "up": 1}]})";
    if (route == "fb.fbHandler.list")
        return R"({"code": 200, "data": [{"nodeid": 100, "star": 3, "gold_left": 1800, "elixir_left": 1500,
            "gold": 2200, "elixir": 1000, "reset": {"time_left": 3600, "price": 20, "cfg": 1}}]})";
    return nullptr;
}

void answerQueuedRequests()
{
    ScreenshotStage::answerQueued([](const ZRRequest& request) -> json_t* {
        const char* text = replyFor(request.getRoute());
        return text ? json_loads(text, 0, nullptr) : nullptr;
    });
}

// The missions window, the honour board and the attack menu's campaign list drawn off-screen
// with the shipped asset pack, each on an empty scene, against the same scene bare.
class MissionsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-missions-shot",
                                {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                 "uihub_normal_rgba8888.plist", "uihub_home.plist", "friends.plist",
                                 "battle_overlay.plist", "battle_end.plist", "missions.plist"}));
    }

    void TearDown() override { stage_.close(); }

    // The screen made by `make` over an empty scene, its requests answered, then drawn.
    bool capture(const char* name, const std::function<eng::Node*()>& make, ScreenshotPicture& picture,
                 bool answered = true)
    {
        eng::Scene* scene = stage_.beginScene();
        if (!scene)
            return false;
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        store->setGuideStep(100);
        store->setCurrentDiamond(250);
        if (eng::Node* screen = make ? make() : nullptr)
            scene->addChild(screen);
        stage_.runFrames(2);
        if (answered)
            answerQueuedRequests();
        stage_.runFrames(30);
        return stage_.endScene(name, picture.rgba);
    }

    ScreenshotStage stage_;
};

TEST_F(MissionsScreenshotTest, TheMissionsWindowShowsItsTabsTheGrandRewardAndTheRows)
{
    ScreenshotPicture bare;
    ScreenshotPicture window;
    ASSERT_TRUE(capture("bare.png", nullptr, bare));
    ASSERT_TRUE(capture("missions.png", [] { return ZRTaskLayer::createWithType(TASK_TYPE_DAILY); }, window));
    // The window (880 by 654) in the middle: tabs along its top, the grand reward's strip under
    // them, the rows and the claim button at the right of the first row.
    EXPECT_GT(differingShare(window, bare, 100, 70, 420, 50), 0.5) << "no tabs at the top";
    EXPECT_GT(differingShare(window, bare, 100, 130, 800, 90), 0.5) << "no grand reward strip";
    EXPECT_GT(differingShare(window, bare, 100, 290, 800, 380), 0.5) << "no rows";
    EXPECT_GT(differingShare(window, bare, 700, 410, 120, 40), 0.5) << "no claim button on the first row";
}

TEST_F(MissionsScreenshotTest, TheHonourBoardShowsItsTabsAndRows)
{
    ScreenshotPicture bare;
    ScreenshotPicture board;
    ASSERT_TRUE(capture("bare.png", nullptr, bare));
    ASSERT_TRUE(capture("honour_board.png", [] { return ZRRankLayer::createWithType(RANK_TYPE_HONOUR); }, board));
    EXPECT_GT(differingShare(board, bare, 0, 0, FrameWidth, FrameHeight), 0.9) << "no full-screen background";
    EXPECT_GT(channelDistance(board, bare, 512, 45), 0) << "no title";
    // The first row's medal and name, near the top of the table under the tabs.
    EXPECT_GT(differingShare(board, bare, 60, 240, 300, 80), 0.2) << "no first row";
}

TEST_F(MissionsScreenshotTest, TheCampaignListShowsTheLevelsInTheAttackMenu)
{
    auto campaignTab = [] {
        ZRAttackMainLayer* attack = ZRAttackMainLayer::create();
        if (attack)
            attack->select(1);
        return attack;
    };
    ScreenshotPicture waiting;
    ScreenshotPicture list;
    ASSERT_TRUE(capture("campaign_waiting.png", campaignTab, waiting, false));
    ASSERT_TRUE(capture("campaign.png", campaignTab, list));
    // Against the page still waiting for the levels: the rows fill it between the bars, the
    // first level open with its attack and reset buttons at the right, the next ones locked.
    EXPECT_GT(differingShare(list, waiting, 80, 70, 860, 180), 0.5) << "no first level";
    EXPECT_GT(differingShare(list, waiting, 700, 140, 240, 90), 0.3) << "no buttons on the first level";
    EXPECT_GT(differingShare(list, waiting, 80, 270, 860, 180), 0.5) << "no second level";
}

} // namespace
