#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRButton.h"
#include "engine/controls/ControlButton.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

constexpr int OwnId = 7;

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The placement reply: an ally on node 2, the player on 3 once placed.
const char* const PlacementReply = R"({"state": 1, "reach_max": 0, "signup": [
    {"pid": 8, "site": 1, "nodeId": 2, "name": "甲"}]})";

// War W of the shipped map with the own state and attacker filled in.
std::string warReply(int ownState, const char* attacker)
{
    char text[1024];
    std::snprintf(text, sizeof text, R"({"tick_time": 95, "data": {
        "clan": {"1": {"clan_name": "红", "clan_flag": 2, "total_G": 3}, "2": {"clan_name": "蓝", "clan_flag": 5, "total_G": 4}},
        "player": [
            {"pid": 7, "site": 1, "nodeId": 3, "step": 2, "state": %d, "name": "我", "G": 4, "S": 1, "Z": 2,
             "left_time": 300, "total_time": 600, "gem": 20, "attacker": "%s"},
            {"pid": 8, "site": 1, "nodeId": 2, "step": 1, "state": 1, "name": "甲"},
            {"pid": 20, "site": 2, "nodeId": 10, "step": 2, "state": 1, "name": "乙"},
            {"pid": 21, "site": 2, "nodeId": 11, "step": 1, "state": 2, "name": "丙", "left_time": 300, "total_time": 600}],
        "nodes": []}})",
                  ownState, attacker);
    return text;
}

// The world-map overlay drawn off-screen at the phone's most common size with the shipped
// asset pack, over the map it lies on.
class ClanWarOverlayScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-clan-war-overlay-shot",
                                {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                 "uihub_normal_rgba8888.plist", "building1.plist", "transition.plist"}));
        eng::FileUtils::getInstance().setWritablePath(stage_.directory() + "/");
        eng::UserDefault::resetInstance();
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        json_t* player = json_pack("{s:i,s:s}", "id", OwnId, "name", "红方首领");
        store->verify(*player);
        json_decref(player);
    }

    void TearDown() override
    {
        stage_.close();
        eng::UserDefault::resetInstance();
    }

    // The map of that model opened on a fresh stage; `ready` runs on it before the frames.
    template <typename Ready>
    bool capture(MAP_MODEL model, const std::string& reply, const char* name, ScreenshotPicture& picture, Ready ready)
    {
        if (!stage_.beginScene())
            return false;
        json_t* data = json_loads(reply.c_str(), 0, nullptr);
        ZRTerrainScene* scene = ZRTerrainScene::create(model, data);
        json_decref(data);
        if (!scene)
            return false;
        Director::getInstance()->replaceScene(scene);
        stage_.runFrames(2);
        ready(scene);
        stage_.runFrames(90);
        return stage_.endScene(name, picture.rgba);
    }

    bool capture(MAP_MODEL model, const std::string& reply, const char* name, ScreenshotPicture& picture)
    {
        return capture(model, reply, name, picture, [](ZRTerrainScene*) {});
    }

    static void markHelpSeen()
    {
        eng::UserDefault::getInstance().setBoolForKey(ZRTerrainScene::FirstUseKey, true);
    }

    // The colour of a frame pixel (y from the top).
    static Pixel at(const ScreenshotPicture& picture, int x, int y)
    {
        x = std::clamp(x, 0, ScreenshotStage::Width - 1);
        y = std::clamp(y, 0, ScreenshotStage::Height - 1);
        const std::size_t index = (static_cast<std::size_t>(y) * ScreenshotStage::Width + x) * 4;
        return {picture.rgba[index], picture.rgba[index + 1], picture.rgba[index + 2]};
    }

    static int brightness(const Pixel& p) { return p.r + p.g + p.b; }
    static bool reddish(const Pixel& p) { return p.r > p.g + 60 && p.r > p.b + 60; }
    static bool greenish(const Pixel& p) { return p.g > p.r + 40 && p.g > p.b + 20; }
    static bool bluish(const Pixel& p) { return p.b > p.r + 60; }

    ScreenshotStage stage_;
};

// Before placement: the caption and the random button under the top bar, the name plate, the
// back and help buttons in the bottom corners.
TEST_F(ClanWarOverlayScreenshotTest, ThePlacementViewShowsTheCaptionRandomPlacementAndTheWayHome)
{
    markHelpSeen();
    ScreenshotPicture bare;
    ScreenshotPicture view;
    ASSERT_TRUE(capture(MAP_MODEL_CHOOSE_POSITION, PlacementReply, "clan_war_overlay_placement.png", view));
    ASSERT_TRUE(capture(MAP_MODEL_CHOOSE_POSITION, PlacementReply, "clan_war_overlay_bare.png", bare,
                        [](ZRTerrainScene* scene) { scene->getUILayer()->setVisible(false); }));
    EXPECT_GT(differingShare(view, bare, 0, 0, 1024, 20), 0.9) << "no top bar";
    EXPECT_GT(differingShare(view, bare, 0, 748, 1024, 20), 0.9) << "no bottom bar";
    EXPECT_GT(differingShare(view, bare, 24, 10, 200, 40), 0.5) << "no name plate";
    EXPECT_GT(differingShare(view, bare, 400, 40, 224, 20), 0.1) << "no caption";
    // The random button (160 by 64) stands under the caption, the corner buttons 100 up.
    EXPECT_TRUE(greenish(at(view, 512, 118))) << "no random button";
    EXPECT_TRUE(bluish(at(view, 80, 668))) << "no back button";
    EXPECT_GT(differingShare(view, bare, 914, 638, 60, 60), 0.5) << "no help button";
}

// The first visit opens the help over the placement view.
TEST_F(ClanWarOverlayScreenshotTest, ThePlacementViewOpensTheHelpOnTheFirstVisit)
{
    ScreenshotPicture view;
    bool randomShown = false;
    bool helpShown = false;
    ASSERT_TRUE(capture(MAP_MODEL_CHOOSE_POSITION, PlacementReply, "clan_war_overlay_placement_help.png", view,
                        [&randomShown, &helpShown](ZRTerrainScene* scene) {
                            randomShown = scene->getUILayer()->getRandomButton()->isVisible();
                            helpShown = scene->getUILayer()->getGuidePanel() != nullptr;
                        }));
    EXPECT_TRUE(randomShown);
    EXPECT_TRUE(helpShown);
}

// The war view with the drawer pulled down: counters, the clans' marks and scores, the two
// panel buttons, the bar back to the own node and the strip; the option row at the bottom.
TEST_F(ClanWarOverlayScreenshotTest, TheWarViewShowsTheOpenDrawerTheTimerAndTheOptionRow)
{
    markHelpSeen();
    ScreenshotPicture collapsed;
    ScreenshotPicture open;
    ASSERT_TRUE(capture(MAP_MODEL_WAR, warReply(1, ""), "clan_war_overlay_war_collapsed.png", collapsed));
    ASSERT_TRUE(capture(MAP_MODEL_WAR, warReply(1, ""), "clan_war_overlay_war.png", open, [](ZRTerrainScene* scene) {
        scene->getUILayer()->getDrawerToggle()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    }));
    // Drawn down, the drawer (300 by 356, 10 in from the right) covers the map under the bar.
    EXPECT_GT(differingShare(open, collapsed, 730, 60, 270, 240), 0.5) << "the drawer did not come down";
    // Collapsed, only the strip shows under the top bar; the map is seen below it.
    EXPECT_LT(differingShare(open, collapsed, 0, 120, 700, 500), 0.05) << "the rest of the view changed";
    // The option row: move, battle and support from the bottom centre's left, 30 up.
    const int rowTop = 768 - 30 - 34;
    EXPECT_TRUE(greenish(at(open, 512 - 241 + 77, rowTop))) << "no move button";
    EXPECT_TRUE(reddish(at(open, 512 - 241 + 77 + 163, rowTop))) << "no battle button";
    EXPECT_TRUE(bluish(at(open, 512 - 241 + 77 + 326, rowTop))) << "no support button";
}

// While the own node is attacked the notice covers the map and dims everything around it.
TEST_F(ClanWarOverlayScreenshotTest, TheUnderAttackNoticeNamesTheAttackerOverADimmedMap)
{
    markHelpSeen();
    ScreenshotPicture calm;
    ScreenshotPicture attacked;
    ASSERT_TRUE(capture(MAP_MODEL_WAR, warReply(1, ""), "clan_war_overlay_calm.png", calm));
    bool noticeShown = false;
    ASSERT_TRUE(capture(MAP_MODEL_WAR, warReply(3, "黑骑士"), "clan_war_overlay_attacked.png", attacked,
                        [&noticeShown](ZRTerrainScene* scene) {
                            noticeShown = scene->getUILayer()->getAttackedPanel() != nullptr;
                        }));
    ASSERT_TRUE(noticeShown);
    // The background (880 by 654) in the middle, the map dimmed at the sides.
    EXPECT_GT(differingShare(attacked, calm, 100, 100, 824, 568), 0.8) << "no notice in the middle";
    EXPECT_LT(brightness(at(attacked, 30, 384)), brightness(at(calm, 30, 384))) << "the map is not dimmed";
    // The attacker's name in dark red at 0.67 by 0.66 of the background.
    const int nameX = 512 - 440 + static_cast<int>(0.67f * 880);
    const int nameY = 384 + 327 - static_cast<int>(0.66f * 654);
    int redPixels = 0;
    for (int y = nameY - 20; y < nameY + 20; ++y)
        for (int x = nameX - 70; x < nameX + 70; ++x)
            redPixels += at(attacked, x, y).r > at(attacked, x, y).g + 60 ? 1 : 0;
    EXPECT_GT(redPixels, 40) << "no attacker's name";
}

} // namespace
