#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <string>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRTerrainActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "ShellClanWarStep.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "Widget/ZRShadowLabel.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

constexpr int RoadPlayer = 7001;

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The world map opened by the shell's clan-war step against the road's game server, drawn
// off-screen at the phone's most common size with the shipped asset pack, a node selected.
class ClanWarMapScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-clan-war-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist",
                                                     "uihub_normal_3.plist", "uihub_normal_rgba8888.plist",
                                                     "building1.plist", "transition.plist", "clan.plist"}));
        eng::FileUtils::getInstance().setWritablePath(stage_.directory() + "/");
        eng::UserDefault::resetInstance();
        // The help a first visit opens would cover the map.
        eng::UserDefault::getInstance().setBoolForKey(ZRTerrainScene::FirstUseKey, true);
        ASSERT_NE(stage_.display(), nullptr);
        // The link delivers its replies through the director it finds when it connects.
        Director::resetInstance();
        VisibleArea::reset();
        Director* director = Director::getInstance();
        stage_.display()->attach(*director);
        director->setDesignResolutionSize(eng::Size(ScreenshotStage::Width, ScreenshotStage::Height));
        director->runWithScene(eng::Scene::create());
        director->stepFrame(0);
        ZRActivityNaviManager::sharedNaviManager()->setOnTransition(false);
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/road/game.json"))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        json_t* player = json_pack("{s:i}", "id", RoadPlayer);
        store->verify(*player);
        json_decref(player);
    }

    void TearDown() override
    {
        ZRNetworkService::getInstance()->disconnectServer();
        ZRApplication::dropActivities();
        if (stage_.display())
            stage_.display()->detach(*Director::getInstance());
        stage_.close();
        eng::UserDefault::resetInstance();
    }

    // Opens the map by the step, selects the node and draws the frame; null when it never opened.
    ZRTerrainScene* capture(bool war, int selected, const char* name)
    {
        if (war)
            ShellClanWarStep::requestEntry();
        else
            ShellClanWarStep::requestIndex();
        ZRTerrainScene* scene = nullptr;
        const bool opened = pumpUntil([&scene] {
            scene = dynamic_cast<ZRTerrainScene*>(Director::getInstance()->getRunningScene());
            return scene && !ZRActivityNaviManager::sharedNaviManager()->getOnTransition();
        });
        if (!opened)
            return nullptr;
        // Pinched out as far as it goes, the whole map is on show.
        scene->getScrollLayer()->setZoomScale(scene->getScrollLayer()->getMinZoomScale());
        stage_.runFrames(10);
        tap(flagOf(node(scene, selected)));
        stage_.runFrames(20);
        if (!stage_.captureFrame(name, picture_.rgba))
            return nullptr;
        return scene;
    }

    static ZRStronghold* node(ZRTerrainScene* scene, int id)
    {
        return static_cast<ZRStronghold*>(scene->getStrongholds()->objectForKey(std::to_string(id)));
    }

    static eng::Point flagOf(ZRStronghold* node) { return node->convertToWorldSpace(node->getFlag()->getPosition()); }

    static void tap(const eng::Point& at)
    {
        static int finger = 700;
        eng::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({finger}, {at});
        touches.touchesEnded({finger}, {at});
        ++finger;
    }

    // The frame's colour at a design point a little off the flag's centre, clear of its caption.
    Pixel at(const eng::Point& design) const
    {
        const eng::Point pixel = stage_.display()->renderer().designToPixels(design);
        const int x = std::clamp(static_cast<int>(pixel.x), 0, ScreenshotStage::Width - 1);
        const int y = std::clamp(ScreenshotStage::Height - 1 - static_cast<int>(pixel.y), 0, ScreenshotStage::Height - 1);
        const std::size_t index = (static_cast<std::size_t>(y) * ScreenshotStage::Width + x) * 4;
        return {picture_.rgba[index], picture_.rgba[index + 1], picture_.rgba[index + 2]};
    }

    // Beside the caption of a point, or below that of a base's flag.
    Pixel flagPixel(ZRTerrainScene* scene, int id, float y = 0.5f) const
    {
        ZRStronghold* stronghold = node(scene, id);
        const eng::Size& size = stronghold->getFlag()->getContentSize();
        return at(stronghold->getFlag()->convertToWorldSpace(eng::Point{size.width * 0.2f, size.height * y}));
    }

    static bool reddish(const Pixel& p) { return p.r > p.b + 60 && p.r > p.g + 40; }
    static bool bluish(const Pixel& p) { return p.b > p.r + 60; }
    static bool greyish(const Pixel& p) { return std::abs(p.r - p.b) < 12 && std::abs(p.r - p.g) < 12; }

    ScreenshotStage stage_;
    LocalGameServer server_;
    ScreenshotPicture picture_;
};

// War W as the road's server sends it: the own and the allied red points, the blue players, the
// recovering blue in ruins, the side bases' own flags; the blue player on 10 is selected.
TEST_F(ClanWarMapScreenshotTest, TheWarMapDrawsEveryNodeByItsOccupantAndSide)
{
    ZRTerrainScene* scene = capture(true, 10, "clan_war_map.png");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMapModel(), MAP_MODEL_WAR);
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 10));
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), node(scene, 10));
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 3));
    EXPECT_NE(node(scene, 3)->getChildByTag(ZRStronghold::TitleTag), nullptr);
    EXPECT_NE(node(scene, 11)->getChildByTag(ZRStronghold::RecoverTag), nullptr);
    // The server's type for node 7 replaced the map's.
    EXPECT_EQ(node(scene, 7)->getType(), TYPE_OF_STRONGHOLD_BLUE_POSITION);

    for (int id : {2, 3})
        EXPECT_TRUE(reddish(flagPixel(scene, id))) << "red point " << id;
    EXPECT_TRUE(bluish(flagPixel(scene, 10))) << "blue point 10";
    EXPECT_TRUE(greyish(flagPixel(scene, 11))) << "ruins of 11";
    EXPECT_TRUE(reddish(flagPixel(scene, 5, 0.2f))) << "the red base's flag";
    EXPECT_TRUE(bluish(flagPixel(scene, 8, 0.2f))) << "the blue base's flag";
}

// The placement reply: the free red positions pulse blue, the members' positions are red, the
// blue positions grey; the free position 7 is selected.
TEST_F(ClanWarMapScreenshotTest, ThePlacementMapGreysTheBluePositions)
{
    ZRTerrainScene* scene = capture(false, 7, "clan_war_placement.png");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMapModel(), MAP_MODEL_CHOOSE_POSITION);
    EXPECT_EQ(ZRResourcesManager::getInstance()->getclanWarId(), 31);
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 7));
    EXPECT_EQ(scene->getSelfStronghold(), node(scene, 3));
    for (int id : {2, 3})
        EXPECT_TRUE(reddish(flagPixel(scene, id))) << "member's point " << id;
    // Position 10 stands under the panel of the selected node; its flag is told by its picture.
    for (int id : {9, 11, 12})
        EXPECT_TRUE(greyish(flagPixel(scene, id))) << "blue position " << id;
    EXPECT_EQ(node(scene, 10)->getFlagPicture(), "icon_map_bluepoint_2_gray.png");
    EXPECT_EQ(node(scene, 1)->getHaloPicture(), "map_selectpoint_blue.png");
}

// The server's broadcast reaches the open map's banner.
TEST_F(ClanWarMapScreenshotTest, ABroadcastOfTheServerShowsInTheMapsBanner)
{
    ZRTerrainScene* scene = capture(true, 10, "clan_war_broadcast.png");
    ASSERT_NE(scene, nullptr);
    ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance();
    ASSERT_EQ(messages->getParent(), scene);
    ASSERT_NE(messages->getBanner(), nullptr);
    ASSERT_TRUE(server_.push(R"({"route":"broadcast","text":"红方攻占了据点"})"));
    ASSERT_TRUE(pumpUntil([messages] { return messages->getBanner()->isVisible(); }));
    EXPECT_EQ(messages->getBannerText()->getString(), "红方攻占了据点");
}

} // namespace
