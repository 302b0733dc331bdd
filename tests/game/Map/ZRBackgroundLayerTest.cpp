/*
 * Checks which pair of tile maps the background layer loads for a home or campaign battle, where
 * it puts the ground map, and how it behaves when files are absent or its parent enters the stage.
 * The layer decides all this while it is created, from the director's frame size and a shared
 * battle flag, so a test sets those before calling create. Errors are read from a log capture that
 * lives as long as the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Map/ZRBackgroundLayer.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/support/LogCapture.h"

namespace {

class ZRBackgroundLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/overlays");
    }

    void TearDown() override
    {
        // The flag sits in a singleton, so it is put back to home battles for the tests that
        // follow.
        ZRBattleUnitDataSource::getInstance()->setIsFuben(false);
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
    }

    // The "name" property inside the map file tells which file was loaded; a node of another kind
    // gives a text that matches no expected name.
    static std::string nameOf(const eng::Node* node)
    {
        const auto* map = dynamic_cast<const eng::TMXTiledMap*>(node);
        return map ? map->getProperties()->valueForKey("name") : "not a tile map";
    }

    LogCapture log_;
};

TEST_F(ZRBackgroundLayerTest, LoadsTheMapsOfTheBattleKindAndCentresTheGround)
{
    struct Case {
        bool campaign;
        float frameWidth;
        const char* landscape;
        const char* ground;
        // Half the landscape size minus an offset that grows with the frame width. For home, 6 *
        // 32 / 2 = 96 and 6 * 16 / 2 = 48, less 5 and 23 at width 1024. Width 2048 doubles the
        // offset to 10 and 46, and 1536 makes it 7.5 and 34.5.
        eng::Point groundPosition;
    };
    // The home landscape is 6 by 6 tiles of 32 by 16, the campaign one 8 by 8.
    const Case cases[] = {
        {false, 1024, "home_map", "ground", eng::Point(96 - 5, 48 - 23)},
        {false, 2048, "home_map", "ground", eng::Point(96 - 10, 48 - 46)},
        {true, 1024, "fb_map", "fb_ground", eng::Point(128 - 5, 64 - 23)},
        {true, 1536, "fb_map", "fb_ground", eng::Point(128 - 7.5f, 64 - 34.5f)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.landscape + std::to_string(testCase.frameWidth));
        eng::Director::getInstance()->setFrameSize(eng::Size(testCase.frameWidth, testCase.frameWidth * 0.75f));
        ZRBattleUnitDataSource::getInstance()->setIsFuben(testCase.campaign);

        ZRBackgroundLayer* layer = ZRBackgroundLayer::create();
        ASSERT_NE(layer, nullptr);
        // Stops the test before the two index accesses below if a map was left out.
        ASSERT_EQ(layer->getChildrenCount(), 2u);
        const eng::Node* landscape = layer->getChildren()[0];
        const eng::Node* ground = layer->getChildren()[1];
        EXPECT_EQ(nameOf(landscape), testCase.landscape);
        EXPECT_EQ(nameOf(ground), testCase.ground);
        EXPECT_EQ(landscape->getZOrder(), 0);
        EXPECT_EQ(ground->getZOrder(), 1);
        // With the anchor in the middle, the position checked next is the centre of the ground map
        // and not its corner.
        EXPECT_EQ(ground->getAnchorPoint(), eng::Point(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(ground->getPosition().x, testCase.groundPosition.x);
        EXPECT_FLOAT_EQ(ground->getPosition().y, testCase.groundPosition.y);
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(ZRBackgroundLayerTest, StaysOffTheStageWhenItsParentEnters)
{
    auto* scene = eng::Scene::create();
    ZRBackgroundLayer* layer = ZRBackgroundLayer::create();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    eng::Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(scene->isRunning());
    // The layer doesn't follow its parent onto the stage, and its maps stay off with it, so code
    // that waits for them to enter would never run.
    EXPECT_FALSE(layer->isRunning());
    EXPECT_FALSE(layer->getChildren()[0]->isRunning());
}

TEST_F(ZRBackgroundLayerTest, MissingMapFilesAreLoggedAndLeftOut)
{
    // No map files are found under this root, yet create still returns a layer, just without
    // children. Callers therefore can't take a non-null layer as proof that the maps were loaded.
    eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/overlays/fonts");
    ZRBackgroundLayer* layer = ZRBackgroundLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    ASSERT_FALSE(log_.errors().empty());
    // One line naming the ground file is enough, since the log may hold errors about other files
    // too.
    bool named = false;
    for (const std::string& line : log_.errors())
        named = named || line.find("home_map/ground.tmx could not be loaded") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
