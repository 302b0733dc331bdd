/*
 * Walks roles across a real home scene by stepping the director frame by frame, and checks when a
 * walk ends, where the role is filed and whom it tells. Each test places a role on (10, 10), hands
 * it a row of path tiles and advances time; the role moves only while frames are stepped. Arrivals
 * reach the tests through a move listener. The last two tests cover what battles and replays rely
 * on: walks that do not depend on the frame rate and shot points that do not depend on the screen
 * size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapArea.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRCivilian.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRRoleMoveListener.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TestStage.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Keeps a list and not a flag, so that a second arrival for the same walk shows up as a second
// entry.
class ArrivalRecorder : public ZRRoleMoveListener {
public:
    void onMoveEnd(ZRRole* role) override { arrivals.push_back(role); }
    std::vector<ZRRole*> arrivals;
};

class ZRRoleWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Configurations another suite read from its own fixtures are not these.
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig"});
        ZRResourcesManager::getInstance()->reset();
        // Seeded and installed before the scene and the roles are made, so whatever they draw at
        // random is the same in each run.
        random_.seed(3);
        eng::Random::setCurrent(&random_);
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_HOME);
        scene_->initial();
        // Frames stepped on the director reach the roles only through the running scene.
        eng::Director::getInstance()->runWithScene(scene_.get());
    }
    void TearDown() override
    {
        // The generator is a member of the fixture, so the global pointer to it must be dropped
        // before the fixture is destroyed. After that the scene reference goes, then the director,
        // and the drain frees what was still waiting in the release pool.
        eng::Random::setCurrent(nullptr);
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRResourcesManager::getInstance()->reset();
        // The rune bonuses read the item catalogue of these search paths; later suites read their own.
        TestStage::close();
    }

    // A straight walk east of `tiles` tiles from (10, 10).
    std::vector<ZRPathTile*> eastwards(int tiles)
    {
        // The start tile is left out: eastwards(3) gives (11, 10), (12, 10) and (13, 10). The
        // pointers are borrowed from finder_, which must outlive the walk.
        std::vector<ZRPathTile*> path;
        for (int step = 1; step <= tiles; ++step)
            path.push_back(finder_.getTile(10 + step, 10));
        return path;
    }

    // Returns the role it was given, so that making and placing fit in one expression. The role
    // has to be on the map before it is told to walk.
    ZRRole* place(ZRRole* role)
    {
        scene_->addMapObjectInCoordinate(role, ZRMapCoordinate(10, 10));
        return role;
    }

    static void step(float seconds)
    {
        // Rounded and not cut off, because a quotient such as 0.5 / kFrame may come out just under
        // 30 and would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(kFrame);
    }

    ZRMapLayer* layer() const { return scene_->getMapLayer(); }

    eng::Random random_;
    eng::RetainPtr<ZRMapScene> scene_;
    ZRPathFinder finder_{44, 44};
};

} // namespace

TEST_F(ZRRoleWalkTest, AWalkEndsWhenItsDurationIsSteppedAndTellsTheListenerOnce)
{
    struct Case {
        const char* name;
        ZR_ROLE_TYPE kind;
        int tiles;
        double secondsPerTile;
    };
    // The builder walks at 12, the infantry at 16: 10 / speed seconds a tile.
    const Case cases[] = {
        {"builder", ZR_ROLE_WORKER, 3, 10.0 / 12},
        {"infantry", ZR_ROLE_INFANTRY, 4, 10.0 / 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made here: stepping frames drains the release pool.
        ZRRole* role = c.kind == ZR_ROLE_WORKER ? place(ZRCivilian::create(c.kind))
                                                : place(ZRSoldier::create(c.kind, 1, 0));
        ASSERT_DOUBLE_EQ(role->stepDuration(), c.secondsPerTile);
        ArrivalRecorder listener;
        role->setMoveListener(&listener);
        role->moveWithGridsAndAttack(eastwards(c.tiles), ZR_MAP_COORDINATE_INVALID);
        EXPECT_TRUE(role->isMoving());

        const double duration = c.tiles * c.secondsPerTile;
        // Both cases last 2.5 seconds, 3 * 10 / 12 and 4 * 10 / 16, which is 150 frames. This
        // stops at frame 149, and the next call goes to 151, so the arrival is pinned to within a
        // frame of its due time while float rounding is still allowed for.
        step(static_cast<float>(duration) - kFrame);
        EXPECT_TRUE(listener.arrivals.empty());
        step(2 * kFrame);
        ASSERT_EQ(listener.arrivals.size(), 1u);
        EXPECT_EQ(listener.arrivals.front(), role);
        EXPECT_FALSE(role->isMoving());
        EXPECT_TRUE(role->getIsStand());
        // Another second of frames shows that the finished walk does not report again.
        step(1.0f);
        EXPECT_EQ(listener.arrivals.size(), 1u);

        // Filed under the last tile; a troop stands within a third of a tile of its centre.
        EXPECT_EQ(role->getCoordinate(), ZRMapCoordinate(10 + c.tiles, 10));
        const eng::Point centre = layer()->coordinateToPosition(ZRMapCoordinate(10 + c.tiles, 10));
        const float dx = std::fabs(role->getPosition().x - centre.x);
        const float dy = std::fabs(role->getPosition().y - centre.y);
        EXPECT_LE(dx, layer()->getTileSize().w / 3.0f + 0.01f);
        EXPECT_LE(dy, dx + 0.01f);
        // The builder has no scatter and stops exactly on the centre of the tile.
        if (c.kind == ZR_ROLE_WORKER) {
            EXPECT_FLOAT_EQ(dx, 0.0f);
            EXPECT_FLOAT_EQ(dy, 0.0f);
        }
        scene_->removeMapObject(role);
    }
}

// Searches by area read the object manager, so a walker must be filed under the tile it stands
// on at every frame, and under no other.
TEST_F(ZRRoleWalkTest, AWalkerIsFiledUnderTheTileItStandsOnAtEveryFrame)
{
    ZRRole* troop = place(ZRSoldier::create(ZR_ROLE_INFANTRY, 1, 0));
    troop->moveWithGridsAndAttack(eastwards(4), ZR_MAP_COORDINATE_INVALID);
    const ZRMapObjectManager* manager = scene_->getObjectManager();
    std::vector<ZRMapCoordinate> visited;
    // The walk needs about 150 frames. The limit of 240 keeps a walk that never ends from hanging
    // the test, and the check after the loop then fails.
    for (int frame = 0; frame < 240 && troop->isMoving(); ++frame) {
        step(kFrame);
        const ZRMapCoordinate tile = layer()->positionToCoordinate(troop->getPosition());
        ASSERT_EQ(troop->getCoordinate(), tile) << frame;
        // An area of size 0 by 0 still covers its one tile. The wider area in the next check takes
        // in the whole walk, so an entry left behind under an earlier tile would make its count 2.
        ASSERT_EQ(manager->mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, ZRMapArea(tile, ZRMapAreaSize(0, 0)))->count(), 1u);
        ASSERT_EQ(manager->mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, ZRMapArea(8, 8, 8, 4))->count(), 1u);
        // Only changes of tile are kept, so a step back to an earlier tile would add an entry and
        // break the comparison below.
        if (visited.empty() || visited.back() != tile)
            visited.push_back(tile);
    }
    EXPECT_FALSE(troop->isMoving());
    const std::vector<ZRMapCoordinate> expected = {
        ZRMapCoordinate(10, 10), ZRMapCoordinate(11, 10), ZRMapCoordinate(12, 10),
        ZRMapCoordinate(13, 10), ZRMapCoordinate(14, 10),
    };
    EXPECT_EQ(visited, expected);
    scene_->removeMapObject(troop);
}

TEST_F(ZRRoleWalkTest, AHidingWalkEndsHiddenWithoutTellingTheListener)
{
    ZRRole* builder = place(ZRCivilian::create(ZR_ROLE_WORKER));
    ArrivalRecorder listener;
    builder->setMoveListener(&listener);
    builder->moveWithGridsAndHide(eastwards(2));
    EXPECT_TRUE(builder->getBodyNode()->isVisible());
    // Two tiles at 10 / 12 seconds each, plus two frames for rounding. The builder is hidden but
    // still filed, now under the last tile.
    step(2 * 10.0f / 12 + 2 * kFrame);
    EXPECT_FALSE(builder->getBodyNode()->isVisible());
    EXPECT_FALSE(builder->getShadowNode()->isVisible());
    EXPECT_TRUE(listener.arrivals.empty());
    EXPECT_EQ(builder->getCoordinate(), ZRMapCoordinate(12, 10));
}

TEST_F(ZRRoleWalkTest, AnEmptyWalkStandsAndArrivesAtOnce)
{
    ZRRole* builder = place(ZRCivilian::create(ZR_ROLE_WORKER));
    ArrivalRecorder listener;
    builder->setMoveListener(&listener);
    builder->moveWithGridsAndAttack({}, ZR_MAP_COORDINATE_INVALID);
    // With no tiles there is no time to wait: two frames are enough for the arrival, and the
    // builder stays on its tile.
    step(2 * kFrame);
    EXPECT_EQ(listener.arrivals.size(), 1u);
    EXPECT_EQ(builder->getCoordinate(), ZRMapCoordinate(10, 10));
}

TEST_F(ZRRoleWalkTest, ANewWalkReplacesTheOldOne)
{
    ZRRole* builder = place(ZRCivilian::create(ZR_ROLE_WORKER));
    ArrivalRecorder listener;
    builder->setMoveListener(&listener);
    builder->moveWithGridsAndAttack(eastwards(4), ZR_MAP_COORDINATE_INVALID);
    // Half a second falls inside the first tile's 0.83 seconds, so the old walk is cut off between
    // two tiles.
    step(0.5f);
    builder->moveWithGridsAndHide(eastwards(1));
    // Longer than the 3.3 seconds the old walk would have taken, so its arrival would have shown
    // up here if it were still running.
    step(5.0f);
    EXPECT_TRUE(listener.arrivals.empty());
    EXPECT_FALSE(builder->getBodyNode()->isVisible());
}

TEST_F(ZRRoleWalkTest, AWallOnThePathIsJumpedInTwoStepsByAGroundUnit)
{
    // The path built below holds a pointer to this same tile, which is how the walk learns of the
    // wall.
    finder_.getTile(12, 10)->objectType = ZR_BUILDING_WALL;
    ZRRole* builder = place(ZRCivilian::create(ZR_ROLE_WORKER));
    ArrivalRecorder listener;
    builder->setMoveListener(&listener);
    builder->moveWithGridsAndAttack(eastwards(4), ZR_MAP_COORDINATE_INVALID);
    // Halfway through the jump (two steps in) the body is high above its shadow.
    const float stepSeconds = 10.0f / 12;
    // The first step reaches (11, 10) and the jump goes from there to (13, 10) in two steps. After
    // two steps in all the builder is therefore over the wall on (12, 10).
    step(2 * stepSeconds);
    EXPECT_GT(builder->getBodyNode()->getPosition().y - builder->getShadowNode()->getPosition().y,
              static_cast<float>(layer()->getTileSize().h));
    // Four tiles still take four steps: the jump over the wall takes two.
    step(2 * stepSeconds - kFrame);
    EXPECT_TRUE(listener.arrivals.empty());
    step(2 * kFrame);
    EXPECT_EQ(listener.arrivals.size(), 1u);
}

namespace {

// Where and on which simulation step a walk ended.
class StepArrival : public ZRRoleMoveListener {
public:
    void onMoveEnd(ZRRole* role) override
    {
        step = eng::Director::getInstance()->getSimulationSteps();
        tile = role->getCoordinate();
        position = role->getPosition();
    }
    unsigned long step = 0;
    ZRMapCoordinate tile;
    eng::Point position;
};

} // namespace

// A battle simulates in fixed steps, so its walks, and a replay of them, do not depend on the
// display's frame rate.
TEST_F(ZRRoleWalkTest, AWalkInFixedStepsEndsOnTheSameTileAtTheSameStepAtAnyFrameRate)
{
    // Time now advances in whole steps of 1/60 second: a frame at 30 a second spans two steps, and
    // one at 90 only two thirds of a step.
    eng::Director::getInstance()->setFixedSimulationStep(1.0 / 60);
    std::vector<StepArrival> arrivals;
    for (const int framesPerSecond : {30, 60, 90}) {
        SCOPED_TRACE(framesPerSecond);
        // Seeded again for each rate. A troop's place within its last tile varies, and the exact
        // comparison of positions below needs the same draws in each run.
        random_.seed(3);
        // The director's count runs on from one rate to the next, so each arrival is measured from
        // its own start.
        const unsigned long start = eng::Director::getInstance()->getSimulationSteps();
        ZRRole* troop = place(ZRSoldier::create(ZR_ROLE_INFANTRY, 1, 0));
        StepArrival arrival;
        troop->setMoveListener(&arrival);
        troop->moveWithGridsAndAttack(eastwards(4), ZR_MAP_COORDINATE_INVALID);
        // Four seconds of frames at each rate, well past the 2.5 seconds of the walk.
        for (int frame = 0; frame < 4 * framesPerSecond; ++frame)
            eng::Director::getInstance()->stepFrame(1.0f / static_cast<float>(framesPerSecond));
        ASSERT_NE(arrival.step, 0u);
        arrival.step -= start;
        arrivals.push_back(arrival);
        // The listener lives only for this pass of the loop, so the troop must let go of it first.
        troop->setMoveListener(nullptr);
        scene_->removeMapObject(troop);
    }
    eng::Director::getInstance()->setFixedSimulationStep(0);
    for (const StepArrival& arrival : arrivals) {
        EXPECT_EQ(arrival.step, arrivals.front().step);
        EXPECT_EQ(arrival.tile, ZRMapCoordinate(14, 10));
        EXPECT_EQ(arrival.position, arrivals.front().position);
    }
}

// Shots and hits are placed in the map layer's units: a phone of another screen size must fly
// the same bullets for the same battle.
TEST_F(ZRRoleWalkTest, ShotAndHitPointsDoNotDependOnTheFrameSize)
{
    ZRRole* musketeer = place(ZRSoldier::create(ZR_ROLE_MUSKETEER, 1, 0));
    const eng::Point toward = musketeer->getPosition() + eng::Point(300, 120);
    std::vector<eng::Point> shots;
    std::vector<eng::Point> hits;
    // The first size is the baseline, the second doubles it in the same proportions, and the third
    // has another aspect ratio, which would also reveal a scale that differs between the axes.
    for (const eng::Size frame : {eng::Size(1024, 768), eng::Size(2048, 1536), eng::Size(1280, 800)}) {
        eng::Director::getInstance()->setFrameSize(frame);
        eng::Director::getInstance()->setDesignResolutionSize(eng::Size(1024, 768));
        shots.push_back(musketeer->getShotPoint(toward));
        hits.push_back(musketeer->getHitPoint(toward));
    }
    eng::Director::getInstance()->setFrameSize(eng::Size(1024, 768));
    // If the offset were zero the shot point would be the role's own position at any frame size,
    // and the comparisons below would prove nothing.
    EXPECT_NE(shots.front(), musketeer->getPosition()) << "the configuration gives a shot offset";
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i], shots.front());
        EXPECT_EQ(hits[i], hits.front());
    }
}
