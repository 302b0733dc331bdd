/*
 * Draws the same war map twice for each case, first bare and then with one node selected, and
 * compares the two pictures to prove that the node's panel appeared. Both pictures go through
 * capture, which builds a new scene from warMap each time and, when a node is selected, also
 * stores the panel's pattern and its rectangle in the fixture. The test body then checks that
 * pattern, and expectPanel uses the rectangle to decide which pixels to compare. The rectangle
 * therefore has to come from the selected capture before expectPanel runs.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/support/ScreenshotStage.h"

namespace {

// A player id, not a node number: it has to match the pid of the first player in warMap, or no
// entry there would be the own player. The node 7 used by the EmptyNode case is unrelated.
constexpr int OwnId = 7;

// A war in which every pattern of the panel has a node: the own red player on 3, a destroyed
// red team mate on 2, an unscouted blue player on 10, the map's guards on the bases.
json_t* warMap()
{
    // Returns a new reference which the caller must release, or null if the text does not parse;
    // the null error argument drops the parser's message. No player stands on nodes 7 and 8, which
    // the EmptyNode and Guard cases select, so placing a player there would change what those
    // cases see.
    return json_loads(R"({"data": {
        "clan": {"1": {"clan_name": "红", "clan_flag": 2, "total_G": 3},
                 "2": {"clan_name": "蓝", "clan_flag": 5, "total_G": 4}},
        "player": [
            {"pid": 7, "site": 1, "nodeId": 3, "step": 2, "state": 1, "name": "红方首领", "clevel": 6,
             "G": 3, "S": 1, "Z": 2, "score": 120, "total_time": 600, "left_time": 0},
            {"pid": 8, "site": 1, "nodeId": 2, "step": 1, "state": 2, "name": "红方队友", "clevel": 5,
             "G": 1, "S": 2, "Z": 0, "score": 40, "gem": 25, "total_time": 600, "left_time": 300},
            {"pid": 20, "site": 2, "nodeId": 10, "step": 2, "state": 1, "name": "蓝方甲", "clevel": 7,
             "G": 5, "S": 0, "Z": 1, "score": 260, "total_time": 600, "left_time": 0}],
        "nodes": []}, "tick_time": 0})",
                      0, nullptr);
}

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The war map drawn off-screen with the shipped asset pack, zoomed out to show it whole, once
// bare and once with each of the panels of an empty node, an enemy, a team mate and a guard.
class NodePanelScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-node-panel-shot",
                                {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                 "uihub_normal_rgba8888.plist", "building1.plist", "clan.plist"}));
        eng::FileUtils::getInstance().setWritablePath(stage_.directory() + "/");
        eng::UserDefault::resetInstance();
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        json_t* player = json_pack("{s:i}", "id", OwnId);
        store->verify(*player);
        json_decref(player);
    }

    void TearDown() override
    {
        // Runs even when an assertion in SetUp failed, so close also has to follow an open that
        // returned false.
        stage_.close();
        eng::UserDefault::resetInstance();
    }

    // The map with the node selected (none for 0), drawn; the panel's frame rectangle in frame
    // pixels from the top is kept.
    bool capture(int selected, const char* name, ScreenshotPicture& picture)
    {
        if (!stage_.beginScene())
            return false;
        json_t* json = warMap();
        ZRTerrainScene* scene = ZRTerrainScene::create(MAP_MODEL_WAR, json);
        // Released before the scene is checked, so the failing path drops the reference too.
        json_decref(json);
        if (!scene)
            return false;
        eng::Director::getInstance()->replaceScene(scene);
        stage_.runFrames(2);
        scene->getScrollLayer()->setZoomScale(scene->getScrollLayer()->getMinZoomScale());
        stage_.runFrames(2);
        if (selected) {
            // Strongholds are keyed by the node number as decimal text, so node 10 is looked up as
            // "10".
            auto* node = static_cast<ZRStronghold*>(scene->getStrongholds()->objectForKey(std::to_string(selected)));
            scene->getScrollLayer()->selectedStronghold(node);
            // The panel is measured only after these frames, so that a position it still had to
            // move from is not the one recorded.
            stage_.runFrames(30);
            pattern_ = scene->getPopupLayer()->getPattern();
            eng::Node* panel = scene->getPopupLayer()->getPanel();
            if (!panel)
                return false;
            // The bounding box is in the coordinates of the panel's parent, so the parent converts
            // its two opposite corners to world space.
            frame_ = framePixels(panel->getParent()->convertToWorldSpace(panel->boundingBox().origin),
                                 panel->getParent()->convertToWorldSpace(panel->boundingBox().origin +
                                                                          eng::Point{panel->boundingBox().size.width,
                                                                                     panel->boundingBox().size.height}));
        }
        return stage_.endScene(name, picture.rgba);
    }

    struct FrameRect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    FrameRect framePixels(const eng::Point& lowerLeft, const eng::Point& upperRight) const
    {
        const eng::Point a = stage_.display()->renderer().designToPixels(lowerLeft);
        const eng::Point b = stage_.display()->renderer().designToPixels(upperRight);
        // Clamping left to Width - 1 first keeps the next range valid and the result at least one
        // pixel wide. Corners at x -5 and 200 give left 0 and width 200.
        const int left = std::clamp(static_cast<int>(a.x), 0, ScreenshotStage::Width - 1);
        const int right = std::clamp(static_cast<int>(b.x), left + 1, ScreenshotStage::Width);
        // Points count y from the bottom and the picture from the top, so the upper corner gives
        // the top row: a corner 100 pixels below the upper edge gives top 100.
        const int top = std::clamp(ScreenshotStage::Height - static_cast<int>(b.y), 0, ScreenshotStage::Height - 1);
        const int bottom = std::clamp(ScreenshotStage::Height - static_cast<int>(a.y), top + 1, ScreenshotStage::Height);
        return {left, top, right - left, bottom - top};
    }

    static Pixel pixel(const ScreenshotPicture& picture, int x, int y)
    {
        // Rows are stored from the top with four bytes a pixel, the fourth being skipped here. The
        // index is not checked, so x and y must lie inside the frame.
        const std::size_t index = (static_cast<std::size_t>(y) * ScreenshotStage::Width + x) * 4;
        return {picture.rgba[index], picture.rgba[index + 1], picture.rgba[index + 2]};
    }

    // The panel covers the map where it stands, its parchment in the middle of its left edge
    // (clear of the lines and buttons).
    void expectPanel(const ScreenshotPicture& shot, const ScreenshotPicture& bare, const char* what) const
    {
        EXPECT_GT(differingShare(shot, bare, frame_.left, frame_.top, frame_.width, frame_.height), 0.5)
            << what << ": no panel over the map";
        const Pixel parchment = pixel(shot, frame_.left + 12, frame_.top + frame_.height / 2);
        // Together the three checks ask for a light, warm colour: (220, 200, 170) passes, while
        // white fails the last one because its red does not exceed its blue by more than 30.
        EXPECT_GT(parchment.r, 190) << what;
        EXPECT_GT(parchment.g, 170) << what;
        EXPECT_GT(parchment.r, parchment.b + 30) << what;
    }

    ScreenshotStage stage_;
    // This and the pattern are written only by a capture with a node selected; a bare capture
    // leaves both as they were.
    FrameRect frame_;
    PATTERN_OF_PANEL pattern_ = PATTERN_OF_PANEL_EMPTY;
};

struct PanelShot {
    const char* name;
    int node;
    PATTERN_OF_PANEL pattern;
};

class NodePanelPatternShot : public NodePanelScreenshotTest,
                                public ::testing::WithParamInterface<PanelShot> {};

TEST_P(NodePanelPatternShot, ThePanelStandsBesideItsNodeOverTheMap)
{
    const PanelShot& shot = GetParam();
    ScreenshotPicture bare;
    ScreenshotPicture panel;
    ASSERT_TRUE(capture(0, "clan_war_node_panel_bare.png", bare));
    // The joined file name is a temporary that lives until the whole statement ends, so its c_str
    // stays valid during the call.
    ASSERT_TRUE(capture(shot.node, (std::string("clan_war_node_panel_") + shot.name + ".png").c_str(), panel));
    EXPECT_EQ(pattern_, shot.pattern);
    expectPanel(panel, bare, shot.name);
}

// Each name becomes part of both the test's name and the picture's file name, so it must be unique
// and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Patterns, NodePanelPatternShot,
                         ::testing::Values(PanelShot{"EmptyNode", 7, PATTERN_OF_PANEL_EMPTY},
                                           PanelShot{"Enemy", 10, PATTERN_OF_PANEL_ENEMY},
                                           PanelShot{"TeamMate", 2, PATTERN_OF_PANEL_PLAYER},
                                           PanelShot{"Guard", 8, PATTERN_OF_PANEL_GUARD}),
                         [](const ::testing::TestParamInfo<PanelShot>& info) { return std::string(info.param.name); });

} // namespace
