#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRHomeScene.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;
constexpr const char* BaseFile = ZR_SOURCE_DIR "/tests/servers/home_base.json";

// The entry reply the desktop road ends with, or the same reply with no building at all.
json_t* entryReply(bool withBuildings)
{
    json_error_t error;
    json_t* reply = json_load_file(BaseFile, 0, &error);
    if (!reply)
        return nullptr;
    if (!withBuildings)
        json_object_set_new(reply, "buildings", json_array());
    json_object_set_new(reply, "code", json_integer(200));
    json_object_set_new(reply, "player", json_pack("{s:i, s:s, s:i, s:i, s:i}", "id", 7001, "name", "RoadRunner", "gold",
                                                   1500, "elixir", 1200, "init", 100));
    return reply;
}

// A picture of a home map as the shell draws it after login.
struct MapPicture : ScreenshotPicture {
    unsigned drawCalls = 0;
    struct Building {
        int id = 0;
        int typeCode = 0;
        eng::Point centre;  // of its area, in frame pixels (y from the top)
    };
    std::vector<Building> buildings;
};

// The own base from the local game server's base file, drawn off-screen at the phone's most
// common size with the shipped asset pack: the picture the road's last screenshot shows.
class HomeMapScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-home-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                                 "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist"}));
    }

    void TearDown() override { stage_.close(); }

    // Logs in to the base, lets it settle for half a second and captures the next frame.
    bool capture(bool withBuildings, MapPicture& picture)
    {
        Director* director = stage_.beginDirector();
        if (!director)
            return false;
        json_t* reply = entryReply(withBuildings);
        if (!reply)
            return false;
        ZRResourcesManager::getInstance()->reset();
        auto* home = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        director->runWithScene(home->getScene());
        stage_.runFrames(30);
        const bool captured = stage_.captureFrame("home.png", picture.rgba);
        picture.drawCalls = stage_.display()->renderer().drawCallsLastFrame();
        for (eng::Object* object : *home->getHomeScene()->getObjectManager()->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)) {
            const auto& building = *dynamic_cast<ZRMapBuilding*>(object);
            picture.buildings.push_back({building.getId(), building.getTypeCode(), centreInPixels(building)});
        }

        stage_.display()->detach(*director);
        Director::resetInstance();
        home->release();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    eng::Point centreInPixels(const ZRMapBuilding& building) const
    {
        const eng::Node* layer = building.getBodyNode()->getParent();
        const eng::Point world = layer ? layer->convertToWorldSpace(building.getPosition()) : eng::Point();
        const eng::Point pixels = stage_.display()->renderer().designToPixels(world);
        return eng::Point(pixels.x, static_cast<float>(FrameHeight) - pixels.y);
    }

    ScreenshotStage stage_;
};

bool insideFrame(const eng::Point& point)
{
    return point.x >= 0 && point.y >= 0 && point.x < FrameWidth && point.y < FrameHeight;
}

// A building whose frame is missing, or that stands off its tiles, leaves the bare lawn at
// its area's centre; the art changes with the pack, the lawn under a building does not show.
TEST_F(HomeMapScreenshotTest, EveryBuildingInViewIsDrawnOnItsOwnTiles)
{
    MapPicture lawn;
    MapPicture base;
    ASSERT_TRUE(capture(false, lawn));
    ASSERT_TRUE(capture(true, base));
    ASSERT_EQ(base.buildings.size(), 89u);

    int inView = 0;
    for (const MapPicture::Building& building : base.buildings) {
        if (!insideFrame(building.centre))
            continue;
        ++inView;
        EXPECT_GT(channelDistance(base, lawn, building.centre), 24)
            << "building " << building.id << " (type 0x" << std::hex << building.typeCode << std::dec << ") at pixel ("
            << building.centre.x << ", " << building.centre.y << ") shows the bare lawn";
    }
    // The first view shows the walled core and most of the base around it.
    EXPECT_GE(inView, 60);
}

// The map's pictures share one texture but for the storages' fill pictures, and labels batch
// past the badges they do not cover: the backdrop, the two tile layers, the map's sprites,
// the storages where the depth order puts them and the labels, with room for a few more.
TEST_F(HomeMapScreenshotTest, TheBaseIsDrawnInAtMostSixteenCalls)
{
    MapPicture base;
    ASSERT_TRUE(capture(true, base));
    ASSERT_EQ(base.buildings.size(), 89u);
    EXPECT_GT(base.drawCalls, 0u);
    EXPECT_LE(base.drawCalls, 16u);
}

} // namespace
