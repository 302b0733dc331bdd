/*
 * Drives a running home scene through placing and moving buildings: which tile a purchase is
 * offered, where the next wall goes, when the hall's limit ends the offers, and how a moved line
 * of walls reaches the server. The fixture enters a base that holds one town hall, and tests then
 * add buildings directly or commit them as purchases. The scene's touch controller holds the
 * pending building, so offers are read from there, while requests are read from the routes and
 * bodies the base fixture records. The remaining tests cover the latest-war request, the home
 * music, a request flag and the outline flashed around a new building.
 */
#include "tests/support/HomeBaseFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Building/ZRHall.h"
#include "Building/ZRWall.h"
#include "Map/LineChoiceWall.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRBorderLayer.h"
#include "Map/ZRMapMoveBuildingTouchController.h"
#include "Map/ZRScrollLayer.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

namespace {

// The own base over the shipped building configuration, whose town hall of level 2 allows
// twenty walls.
class ZRHomeScenePlacementTest : public HomeBaseFixture {
protected:
    void SetUp() override
    {
        HomeBaseFixture::SetUp();
        // The search paths must be set before the sheets and the home, which are found by file
        // name. Purging the factory's configuration next keeps settings loaded under earlier paths
        // out of this base.
        eng::FileUtils::getInstance().setSearchPaths({"ZRConfig", "android-img"});
        ZRMapBuildingFactory::purgeConfig();
        // A sheet that fails to load ends SetUp here, and gtest then skips the test body, so no
        // test runs on a half-built scene.
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "building1.plist", "building2.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        makeHome(R"([{"id": 1, "kind": 100, "level": 2, "x": 20, "y": 20}])");
        eng::Director::getInstance()->runWithScene(scene());
        eng::Director::getInstance()->stepFrame(0);
    }

    // Puts a building straight into the scene, without the purchase path, so no follow-up wall is
    // offered. Ids count up from 100, clear of the hall's id 1. The creation reference is released
    // once the scene has the building, so the returned pointer is borrowed and callers must not
    // release it.
    ZRMapBuilding* place(int type, int x, int y)
    {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(type, 1);
        EXPECT_NE(building, nullptr);
        building->setId(nextId_++);
        building->setCoordinate(ZRMapCoordinate(x, y));
        scene()->addMapObject(building);
        building->release();
        return building;
    }

    // Commits a wall bought at the tile, as the placement's confirm button does.
    void commitWall(int x, int y)
    {
        // The pending wall gets no id here, unlike in place(). Committing it makes the scene offer
        // the next wall, and the local reference is given up afterwards.
        ZRMapBuilding* pending = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_WALL, 1);
        pending->setCoordinate(ZRMapCoordinate(x, y));
        scene()->commitCreateBuilding(pending);
        pending->release();
    }

    // Gives null when the scene's current controller is of another kind, a case offered() allows
    // for.
    ZRMapMoveBuildingTouchController* touch() const
    {
        return dynamic_cast<ZRMapMoveBuildingTouchController*>(scene()->getTouchController());
    }

    // The tile of the pending building, or the invalid coordinate when nothing is pending, so a
    // missing offer shows up as a failed comparison and not as a crash.
    ZRMapCoordinate offered() const
    {
        ZRMapBuilding* next = touch() ? touch()->getNewBuilding() : nullptr;
        return next ? next->getCoordinate() : ZR_MAP_COORDINATE_INVALID;
    }

    // Scrolls the map so that the tile lies under the middle of the window.
    void centreOn(const ZRMapCoordinate& tile)
    {
        ZRMapLayer* layer = scene()->getMapLayer();
        const eng::Size& window = eng::Director::getInstance()->getWinSize();
        const float zoom = layer->getScrollLayer()->getZoomScale();
        const eng::Point at = layer->coordinateToPosition(tile);
        // A map point is drawn at its position times zoom plus the offset. With a window 1000
        // wide, zoom 2 and the tile at x 300, the offset is 500 - 600 = -100, and the tile lands
        // at 600 - 100 = 500, the middle.
        layer->getScrollLayer()->setContentOffset(eng::Point(window.width / 2 - at.x * zoom, window.height / 2 - at.y * zoom));
    }

    int nextId_ = 100;
};

TEST_F(ZRHomeScenePlacementTest, TheScreenTestIncludesItsEdges)
{
    const ZRMapLayer* layer = scene()->getMapLayer();
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    const float zoom = layer->getScrollLayer()->getZoomScale();
    const eng::Point centre(500, 400);
    // Dividing by the zoom turns window units into map units: at zoom 2 a window 1000 wide shows
    // 500 map units, 250 to either side of the centre.
    const float halfWidth = window.width / 2 / zoom;
    const float halfHeight = window.height / 2 / zoom;
    struct Case {
        eng::Point point;
        bool inside;
    };
    // The two corner points lie exactly on two edges at once and still count as inside; one unit
    // too far on a single axis is enough to be outside.
    const Case cases[] = {
        {centre, true},
        {centre + eng::Point(halfWidth, halfHeight), true},
        {centre - eng::Point(halfWidth, halfHeight), true},
        {centre + eng::Point(halfWidth + 1, 0), false},
        {centre - eng::Point(0, halfHeight + 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layer->pointInsideScreen(c.point, centre), c.inside) << c.point.x << ", " << c.point.y;
}

TEST_F(ZRHomeScenePlacementTest, ABoughtBuildingGoesOnTheCentreOrTheNearestRing)
{
    const ZRMapCoordinate centre(10, 30);
    centreOn(centre);
    // This wall is a probe that is not added to the scene, so it blocks no tile, and the answer
    // changes just with the walls placed between the calls.
    ZRMapBuilding* wall = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_WALL, 1);
    EXPECT_EQ(scene()->getBuildableArea(wall).coordinate, centre);
    place(ZR_BUILDING_WALL, 10, 30);
    // The first ring starts at its high-x end of the low-y row.
    EXPECT_EQ(scene()->getBuildableArea(wall).coordinate, ZRMapCoordinate(11, 29));
    // With the centre and (11, 29) taken, the search moves along the same row towards lower x and
    // gives (10, 29).
    place(ZR_BUILDING_WALL, 11, 29);
    EXPECT_EQ(scene()->getBuildableArea(wall).coordinate, ZRMapCoordinate(10, 29));
    wall->release();
}

// With the middle of the screen on the map's corner the rings reach past the map's edges and
// over its unbuildable margin, and the search goes on while any of their tiles is on the map
// and on screen: ring m finds the margin's corner tile (m, m) on its last side.
TEST_F(ZRHomeScenePlacementTest, TheRingSearchGoesOnPastAMapCorner)
{
    ZRMapBuilding* wall = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_WALL, 1);
    int margin = 0;
    // Walks up the diagonal until the manager accepts the wall, so the width of the margin is
    // measured rather than written into the test.
    while (!manager()->canPlaceBuildingInArea(wall, ZRMapArea(ZRMapCoordinate(margin, margin), wall->getAreaSize())))
        ++margin;
    // A margin above 1 means the first ring cannot hold the answer, so the search has to go on to
    // a later ring.
    ASSERT_GT(margin, 1);
    const eng::Point centre = scene()->getMapLayer()->coordinateToPosition(ZRMapCoordinate(0, 0));

    EXPECT_EQ(scene()->getBuildableSurroundingArea(1, -1, -1, 1, wall, centre).coordinate,
              ZRMapCoordinate(margin, margin));

    // A centre far off the map: no ring has a tile on screen.
    const ZRMapArea none = scene()->getBuildableSurroundingArea(1, -1, -1, 1, wall, eng::Point(-1e6f, -1e6f));
    EXPECT_EQ(none.coordinate, ZR_MAP_COORDINATE_INVALID);
    // A failed search still fills in the size, so a caller has to look at the coordinate to tell
    // that nothing was found.
    EXPECT_EQ(none.size, wall->getAreaSize());
    wall->release();
}

TEST_F(ZRHomeScenePlacementTest, AShopChoiceBecomesThePendingBuildingAtTheFreeArea)
{
    // The free area is sought from the middle of the screen, so the scroll position set here
    // decides the tile the cannon is offered.
    centreOn(ZRMapCoordinate(8, 34));
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOP_SELECT_ITEM",
                                                            eng::Integer::create(ZR_BUILDING_CANNON));
    ASSERT_NE(touch()->getNewBuilding(), nullptr);
    EXPECT_EQ(touch()->getNewBuilding()->getTypeCode(), ZR_BUILDING_CANNON);
    EXPECT_EQ(offered(), ZRMapCoordinate(8, 34));

    place(ZR_BUILDING_BUILDER_HUT, 2, 2);
    // The cannon is still pending when this choice arrives, and the hut takes its place. As one
    // hut already stands, the second comes at level 2.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOP_SELECT_ITEM",
                                                            eng::Integer::create(ZR_BUILDING_BUILDER_HUT));
    ASSERT_NE(touch()->getNewBuilding(), nullptr);
    EXPECT_EQ(touch()->getNewBuilding()->getTypeCode(), ZR_BUILDING_BUILDER_HUT);
    EXPECT_EQ(touch()->getNewBuilding()->getLevel(), 2);
}

TEST_F(ZRHomeScenePlacementTest, TheNextWallContinuesTheLineOrGoesLeftBelowRightAbove)
{
    // The direction comes from the last two committed walls, not from accepting the offer: (9, 10)
    // is offered, but committing (11, 10) after (10, 10) is a step of +1 in x, so (12, 10)
    // follows.
    commitWall(10, 10);
    EXPECT_EQ(offered(), ZRMapCoordinate(9, 10)) << "a wall placed far from the last goes left of it";
    commitWall(11, 10);
    EXPECT_EQ(offered(), ZRMapCoordinate(12, 10)) << "a step to the right goes on to the right";
    commitWall(12, 10);
    EXPECT_EQ(offered(), ZRMapCoordinate(13, 10));

    struct Case {
        const char* name;
        std::vector<ZRMapCoordinate> blocked;
        ZRMapCoordinate expected;
    };
    // Each wall lies six tiles further up than the one before: a jump, so the offer starts
    // again from the left.
    const ZRMapCoordinate p(30, 8);
    // Each case blocks one more neighbour of the new wall, so the offer falls through to the next
    // side in the order left, below, right, above.
    const Case cases[] = {
        {"left", {}, {29, 8}},
        {"below", {{29, 8}}, {30, 7}},
        {"right", {{29, 8}, {30, 7}}, {31, 8}},
        {"above", {{29, 8}, {30, 7}, {31, 8}}, {30, 9}},
    };
    // The cases use rows 7 to 9 plus the shift, so steps of six (13 to 15 next) keep the walls of
    // one case from blocking the tiles of another.
    int shift = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Blockers are added with place() and not committed, so they do not count as the previous
        // wall when the direction is worked out.
        for (const ZRMapCoordinate& tile : c.blocked)
            place(ZR_BUILDING_WALL, tile.x, tile.y + shift);
        commitWall(p.x, p.y + shift);
        EXPECT_EQ(offered(), ZRMapCoordinate(c.expected.x, c.expected.y + shift));
        shift += 6;
    }
}

TEST_F(ZRHomeScenePlacementTest, NoWallIsOfferedOnceTheHallsLimitIsReached)
{
    const auto* hall = dynamic_cast<ZRHall*>(manager()->getHall());
    ASSERT_NE(hall, nullptr);
    const int allowed = hall->getMaxBuildingCount(ZR_BUILDING_WALL);
    ASSERT_GT(allowed, 1);
    // Leaves room for exactly one more wall: a limit of twenty puts 19 walls at x 0 to 18, and the
    // commit below brings in the twentieth. place() does not ask whether a tile is buildable, so
    // the row may start at the map's edge.
    for (int index = 0; index < allowed - 1; ++index)
        place(ZR_BUILDING_WALL, index, 40);
    commitWall(5, 5);
    EXPECT_EQ(manager()->getBuildingCountByType(ZR_BUILDING_WALL), static_cast<unsigned>(allowed));
    EXPECT_EQ(touch()->getNewBuilding(), nullptr);
}

TEST_F(ZRHomeScenePlacementTest, AWallInACrossChoosesTheRunAlongY)
{
    // The middle wall is placed by the x arm alone, so that tile is not filled twice: five walls
    // along x and four more along y.
    for (int offset = -2; offset <= 2; ++offset) {
        place(ZR_BUILDING_WALL, 15 + offset, 15);
        if (offset != 0)
            place(ZR_BUILDING_WALL, 15, 15 + offset);
    }
    // Both arms through (15, 15) are five long, so length cannot decide and the tie goes to the
    // run along y, listed from y 13 up to y 17.
    eng::Array* line = LineChoiceWall(*manager(), dynamic_cast<ZRWall*>(buildingAt(15, 15)));
    ASSERT_EQ(line->count(), 5u);
    for (std::size_t index = 0; index < 5; ++index) {
        const auto* wall = dynamic_cast<ZRMapBuilding*>(line->objectAtIndex(index));
        EXPECT_EQ(wall->getCoordinate(), ZRMapCoordinate(15, 13 + static_cast<int>(index)));
    }
}

TEST_F(ZRHomeScenePlacementTest, ALineOfFourWallsGoesAsOneBatchAfterTheFourth)
{
    struct Case {
        int walls;
        std::vector<int> batchAfter;  // the moves after which a batch goes out, from 1
    };
    // The batch waits for the last wall of the line, so four walls send nothing after moves 1 to
    // 3, while a line of one goes out at once.
    const Case cases[] = {{4, {4}}, {1, {1}}};
    int row = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walls);
        eng::Array* line = eng::Array::create();
        for (int index = 0; index < c.walls; ++index)
            line->addObject(place(ZR_BUILDING_WALL, 30 - index, row));
        // Empties the record of routes, so that whatever placing the walls sent is not counted as
        // a batch.
        takeRoutes();
        std::vector<int> batches;
        for (int index = 0; index < c.walls; ++index) {
            auto* wall = dynamic_cast<ZRMapObject*>(line->objectAtIndex(index));
            scene()->moveMapObjectToCoordinate(wall, ZRMapCoordinate(30 - index, row + 2), line, true);
            // Routes are taken after each single move, which ties a batch to the move that set it
            // off.
            for (const std::string& route : takeRoutes()) {
                EXPECT_EQ(route, "building.buildHandler.batchMove");
                batches.push_back(index + 1);
            }
        }
        EXPECT_EQ(batches, c.batchAfter);
        const std::string body = bodyText(sent_.back());
        // Each wall is one object in the body and the body itself is another, hence the one
        // subtracted: four walls make five opening braces.
        EXPECT_EQ(std::count(body.begin(), body.end(), '{') - 1, c.walls) << body;
        // The walls moved from row 5 to row 7, so the next line, from row 11 to row 13, meets none
        // of them.
        row += 6;
    }
}

TEST_F(ZRHomeScenePlacementTest, TheLatestWarIsAskedForOnceAndItsRecordFetched)
{
    // The second click comes while the first request is unanswered and must not send another.
    home_->testButtonClicked();
    home_->testButtonClicked();
    ASSERT_EQ(takeRoutes(), std::vector<std::string>{"war.warHandler.latest"});
    Sent* latest = &sent_.back();
    EXPECT_EQ(bodyText(*latest),
              R"({"n":3,"pid":)" + std::to_string(store().getPlayerID()) + R"(,"type":1})");

    // A failed answer fetches no record but ends the wait, so the next click asks again.
    answer(*latest, R"({"code": 500})");
    EXPECT_TRUE(takeRoutes().empty());
    home_->testButtonClicked();
    ASSERT_EQ(takeRoutes(), std::vector<std::string>{"war.warHandler.latest"});
    // The record fetched is that of the first entry in the list, 42, and not of the one after it.
    answer(sent_.back(), R"({"code": 200, "data": [{"id": 42}, {"id": 41}]})");
    Sent* record = lastSent("war.warHandler.get");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(bodyText(*record), R"({"wid":42})");
}

// The home music starts on entering once the tutorial is past its opening steps, unless the
// player switched music off; leaving always stops it.
TEST_F(ZRHomeScenePlacementTest, TheHomeMusicByGuideStepAndMusicSwitch)
{
    struct Case {
        int guideStep;
        bool musicOff;
        bool plays;
    };
    // Steps 6 and 7 stand on either side of the point where the music begins, and the last case
    // shows that the switch wins over a late step.
    const Case cases[] = {{7, false, true}, {100, false, true}, {6, false, false}, {100, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guideStep);
        store().setGuideStep(c.guideStep);
        dropRequests();
        eng::UserDefault::getInstance().setBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", c.musicOff);
        // The scene is already running from SetUp or the previous case, so it is taken off first
        // to make the onEnter() below a real entry.
        scene()->onExitTransitionDidStart();
        scene()->onExit();
        // Cleared after leaving, because leaving stops the music and logs that too; what is found
        // later belongs to this entry.
        eng::AudioEngine::getInstance().clearAudioLog();
        LogCapture log;
        scene()->onEnter();
        // The request counts whether it left its trace in the log text or among the audio events.
        bool asked = log.contains("music/background-hometown.mp3");
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
            asked = asked || event.path == "music/background-hometown.mp3";
        EXPECT_EQ(asked, c.plays);
        EXPECT_EQ(ZRGuideManager::getInstance()->getParent(), scene());
    }
    // The last case entered with music switched off, so the stop found at the end of the audio log
    // does not depend on music having been started.
    scene()->onExitTransitionDidStart();
    EXPECT_EQ(ZRGuideManager::getInstance()->getParent(), nullptr);
    // Calling back() on an empty list is undefined, so an empty log has to end the test here.
    ASSERT_FALSE(eng::AudioEngine::getInstance().audioLog().empty());
    EXPECT_EQ(eng::AudioEngine::getInstance().audioLog().back().operation, eng::AudioOperation::StopMusic);
    eng::UserDefault::getInstance().setBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", false);
    scene()->onEnter();
}

TEST_F(ZRHomeScenePlacementTest, TheFriendHomeRequestFlagStartsClear)
{
    EXPECT_FALSE(home_->getIsSendingFriendHomeRequest());
    home_->setIsSendingFriendHomeRequest(true);
    EXPECT_TRUE(home_->getIsSendingFriendHomeRequest());
}

// The no-deploy outline a placed building flashes stands 2 seconds, fades in 1 and is gone,
// grid marks and all, whether the tutorial's builder-hut lesson placed the hut or the shop did.
TEST_F(ZRHomeScenePlacementTest, APlacedBuilderHutsOutlineIsGoneAfterItsFlash)
{
    for (const int step : {23, 100}) {
        SCOPED_TRACE(step);
        store().setGuideStep(step);
        store().setCurrentDiamond(500);
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOP_SELECT_ITEM",
                                                                eng::Integer::create(ZR_BUILDING_BUILDER_HUT));
        ASSERT_NE(touch()->getNewBuilding(), nullptr);
        // The tile must be read before createBuilding(), which leaves no pending building to ask.
        const ZRMapCoordinate tile = touch()->getNewBuilding()->getCoordinate();
        touch()->createBuilding(nullptr);
        ASSERT_EQ(touch()->getNewBuilding(), nullptr);
        ZRMapBuilding* hut = buildingAt(tile.x, tile.y);
        ASSERT_NE(hut, nullptr);
        const ZRBorderLayer* border = scene()->getMapLayer()->getBorderLayer();
        EXPECT_TRUE(border->isVisible());
        EXPECT_FALSE(border->getGridMarkLayer()->getChildren().empty());

        // Time is run in whole frames of 1/60 s, so 2.5 s becomes 150 frames and 0.75 s becomes
        // 45.
        const auto runSeconds = [](float seconds) {
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame)
                eng::Director::getInstance()->stepFrame(1.0f / 60);
        };
        // At 2.5 s the outline is halfway through its fade and must still be visible; the next
        // 0.75 s ends at 3.25 s, just past the 3 s that flash and fade take together.
        runSeconds(2.5f);
        EXPECT_TRUE(border->isVisible()) << "the outline went before its flash and fade";
        runSeconds(0.75f);
        EXPECT_FALSE(border->isVisible()) << "the outline stays";
        EXPECT_TRUE(border->getGridMarkLayer()->getChildren().empty()) << "the grid marks stay";
        // Nor does the placed hut keep the pending building's ground marker or arrows.
        EXPECT_TRUE(hut->getBodyNode()->getChildren().empty());
        // Requests left from this round are dropped so that the next guide step starts without
        // them.
        dropRequests();
    }
}

} // namespace

