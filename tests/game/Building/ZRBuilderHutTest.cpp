/*
 * Sets up a small base with a builder hut and usually a site, then checks where the builder stands
 * and how the number of free builders follows. Huts and sites go on the map before the scene is
 * entered, because entry resumes a running job from the site's state, rest time and hut id. After
 * that a job is driven by work and backHut, by the site finishing, or by time passing in steps of
 * 0.1 s. The free count belongs to the resource store of the base's owner, so tests of a visit
 * look at two stores. Loops release home_ and clear it before they build the next base.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRBuilderHut.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRCivilian.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/HomeBaseFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Not 0, which addSite's callers pass for a site that has no hut yet.
constexpr int kHutId = 7;
// The hut stands two tiles right of the site, so a walk to the site takes a few seconds.
const ZRMapCoordinate kHutTile(14, 10);
// A 3 by 3 site: the builder works from (12, 11) and swaps to (11, 12).
const ZRMapCoordinate kSiteTile(10, 10);
// Both corners lie inside the site, whose tiles run from 10 to 12 on each axis.
const ZRMapCoordinate kWorkTile(12, 11);
const ZRMapCoordinate kOtherCorner(11, 12);

class ZRBuilderHutTest : public HomeBaseFixture {
protected:
    // The blank icon is registered after the fixture is ready and before a test adds a hut, so the
    // idle icons find their frame.
    void SetUp() override
    {
        HomeBaseFixture::SetUp();
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(eng::Texture2D::createBlank("icon_z", 8, 8), eng::Rect(0, 0, 8, 8)),
            "icon_z.png");
    }

    // The base goes first and the frame cache after it, so the blank icon doesn't carry over into
    // other tests.
    void TearDown() override
    {
        HomeBaseFixture::TearDown();
        eng::SpriteFrameCache::resetInstance();
    }

    // The hut gets its id and tile before it joins the map. Entering the scene later matches a
    // site to its hut by this id.
    ZRBuilderHut* addHut(int id, const ZRMapCoordinate& tile)
    {
        ZRBuilderHut* hut = ZRBuilderHut::create(1);
        hut->init(ZRMapBuildingFactory::shareBuildingConfig()->dictionaryForKey("builder_hut"), 1);
        hut->setId(id);
        hut->setCoordinate(tile);
        scene()->addMapObject(hut);
        return hut;
    }

    // The id is fixed at 40, so a base should get one site from here. State, rest time and hut id
    // are in place before the site joins the map; a hutId of 0 leaves the site for the test to
    // hand to a hut through work().
    ZRMapBuilding* addSite(int type, ZRMapBuildingState state, float restSeconds, int hutId)
    {
        ZRMapBuilding* site = ZRMapBuilding::create(type, 1, ZRMapAreaSize(3, 3));
        site->setId(40);
        site->setCoordinate(kSiteTile);
        site->setBuildingState(state);
        site->setRestTime(restSeconds);
        site->setBuilderHutId(hutId);
        scene()->addMapObject(site);
        return site;
    }

    // A fresh director per base, so that each loop of a table enters its own scene.
    void enterScene()
    {
        eng::Director::resetInstance();
        eng::Director::getInstance()->runWithScene(scene());
    }

    static void stepSeconds(float seconds)
    {
        // Starting half a step in keeps rounding of the added floats from gaining or losing a
        // frame: 9.9 seconds give 99 frames and 0.1 gives exactly one.
        for (float elapsed = 0.05f; elapsed < seconds; elapsed += 0.1f)
            eng::Director::getInstance()->stepFrame(0.1f);
    }
};

TEST_F(ZRBuilderHutTest, TheBuilderSwapsBetweenTheSitesCornersEveryTenSeconds)
{
    makeHome("[]");
    ZRBuilderHut* hut = addHut(kHutId, kHutTile);
    ZRMapBuilding* site = addSite(ZR_BUILDING_BARRACK, ZR_MAP_BUILDING_STATE_UPGRADING, 100, 0);
    enterScene();

    // With false the builder walks to the site, with true it is put there at once.
    hut->work(site, false);
    ASSERT_NE(hut->getBuilder(), nullptr);
    EXPECT_EQ(hut->getBuilder()->getTargetBuilding(), site);
    // The link runs both ways: the builder knows its site, and the site, created with hut id 0,
    // now carries the hut's id.
    EXPECT_EQ(site->getBuilderHutId(), kHutId);

    // The looks fall at 9.9, 19.9 and 29.9 s, shortly before a swap is due, so the walk to the
    // corner has ended each time. The 100 s of rest time keep the job running throughout.
    const ZRMapCoordinate expected[] = {kWorkTile, kOtherCorner, kWorkTile};
    for (const ZRMapCoordinate& corner : expected) {
        stepSeconds(9.9f);
        EXPECT_EQ(hut->getBuilder()->getCoordinate(), corner);
        stepSeconds(0.1f);
    }
}

TEST_F(ZRBuilderHutTest, AnObstacleOrAConversionKeepsItsBuilderAtTheWorkTile)
{
    for (ZRMapBuildingState state : {ZR_MAP_BUILDING_STATE_REMOVING, ZR_MAP_BUILDING_STATE_CONVERTING}) {
        SCOPED_TRACE(state);
        makeHome("[]");
        ZRBuilderHut* hut = addHut(kHutId, kHutTile);
        ZRMapBuilding* site = addSite(ZR_BUILDING_BARRACK, state, 100, 0);
        enterScene();
        hut->work(site, false);
        stepSeconds(25.0f);
        EXPECT_EQ(hut->getBuilder()->getCoordinate(), kWorkTile);
        home_->release();
        home_ = nullptr;
    }
}

// Each step from an idle hut with 3 free builders; the free count must always equal the
// number of idle huts plus the two the server counts elsewhere.
TEST_F(ZRBuilderHutTest, OnlyARealJobTakesOrGivesBackABuilder)
{
    // The two "Back" steps differ in the building named. A hut obeys a call back only for the site
    // it is working on.
    enum Step { WorkWalking, WorkAtOnce, WorkWithoutTime, BackFromSite, BackFromOtherSite };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        unsigned freeBuilders;
        ZRMapBuildingState hutState;
    };
    // All cases start at 3. Walking out takes one builder, 3 to 2, and coming back returns it.
    // Work at map entry leaves the count at 3, as the server has already left that builder out, so
    // finishing raises it to 4. Repeated or unrelated calls back change nothing.
    const Case cases[] = {
        {"walk to a site", {WorkWalking}, 2, ZR_MAP_BUILDING_STATE_BUILDER_BUSY},
        {"walk and come back", {WorkWalking, BackFromSite}, 3, ZR_MAP_BUILDING_STATE_IDLE},
        {"come back twice", {WorkWalking, BackFromSite, BackFromSite}, 3, ZR_MAP_BUILDING_STATE_IDLE},
        {"an idle hut called back", {BackFromSite}, 3, ZR_MAP_BUILDING_STATE_IDLE},
        {"called back from another site", {WorkWalking, BackFromOtherSite}, 2, ZR_MAP_BUILDING_STATE_BUILDER_BUSY},
        {"put on a site at map entry", {WorkAtOnce}, 3, ZR_MAP_BUILDING_STATE_BUILDER_BUSY},
        {"at map entry, then finished", {WorkAtOnce, BackFromSite}, 4, ZR_MAP_BUILDING_STATE_IDLE},
        {"a site without time", {WorkWithoutTime}, 3, ZR_MAP_BUILDING_STATE_IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome("[]");
        ZRBuilderHut* hut = addHut(kHutId, kHutTile);
        ZRMapBuilding* site = addSite(ZR_BUILDING_BARRACK, ZR_MAP_BUILDING_STATE_CONSTRUCTING, 60, 0);
        ZRMapBuilding* other = ZRMapBuilding::create(ZR_BUILDING_CANNON, 1, ZRMapAreaSize(3, 3));
        // Gets no rest time, which makes it the site without work left to do: the hut must stay
        // idle and the count untouched.
        ZRMapBuilding* finished = ZRMapBuilding::create(ZR_BUILDING_CANNON, 1, ZRMapAreaSize(3, 3));
        enterScene();
        // Set after entering the scene, so the steps start from exactly 3 whatever entry does to
        // the count.
        store().setFreeBuilder(3);
        for (Step step : c.steps) {
            switch (step) {
            case WorkWalking: hut->work(site, false); break;
            case WorkAtOnce: hut->work(site, true); break;
            case WorkWithoutTime: hut->work(finished, false); break;
            case BackFromSite: hut->backHut(site); break;
            case BackFromOtherSite: hut->backHut(other); break;
            }
        }
        EXPECT_EQ(store().getFreeBuilder(), c.freeBuilders);
        EXPECT_EQ(hut->getBuildingState(), c.hutState);
        home_->release();
        home_ = nullptr;
    }
}

// The server's free count already leaves out the builder of a conversion in progress, so
// entering the base must put that builder to work, or finishing the conversion would give
// back a builder that was never taken.
TEST_F(ZRBuilderHutTest, AConversionInProgressAtMapEntryTakesItsBuilder)
{
    makeHome("[]");
    ZRBuilderHut* hut = addHut(kHutId, kHutTile);
    ZRBuilderHut* idle = addHut(kHutId + 1, ZRMapCoordinate(20, 20));
    ZRMapBuilding* tower = addSite(ZR_BUILDING_FIRE_TOWER, ZR_MAP_BUILDING_STATE_CONVERTING, 50, kHutId);
    // Set before entering this time. If entry took the builder from the count a second time, it
    // would drop to 0 instead of staying at 1.
    store().setFreeBuilder(1);
    enterScene();

    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    EXPECT_EQ(hut->getSite(), tower);
    ASSERT_NE(hut->getBuilder(), nullptr);
    EXPECT_EQ(hut->getBuilder()->getCoordinate(), kWorkTile);
    EXPECT_EQ(store().getFreeBuilder(), 1u);
    // The search for a free hut has to pass over the busy one and find the second.
    EXPECT_EQ(manager()->getFreeBuilderHut(), idle);

    hut->backHut(tower);
    EXPECT_EQ(store().getFreeBuilder(), 2u);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
}

TEST_F(ZRBuilderHutTest, AConstructionAtMapEntryHammersAtOnceAndFinishesIntoTheHut)
{
    makeHome("[]");
    ZRBuilderHut* hut = addHut(kHutId, kHutTile);
    ZRMapBuilding* site = addSite(ZR_BUILDING_BARRACK, ZR_MAP_BUILDING_STATE_CONSTRUCTING, 30, kHutId);
    store().setFreeBuilder(2);
    enterScene();

    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    // No frame has been stepped since entry, so the builder can't have walked here; it was placed
    // on the tile.
    EXPECT_EQ(hut->getBuilder()->getCoordinate(), kWorkTile);
    EXPECT_FALSE(hut->isShowingIdleIcons());
    EXPECT_EQ(store().getFreeBuilder(), 2u);

    // The test never calls backHut here. Finishing the site must itself free the hut and raise the
    // count from 2 to 3.
    site->finishCreation(false);
    EXPECT_EQ(site->getBodyNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_SCAFFOLD), nullptr);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_TRUE(hut->isShowingIdleIcons());
    EXPECT_EQ(store().getFreeBuilder(), 3u);
    // Ten seconds are enough for the walk home. The builder ends on the door tile with its body
    // hidden, as if inside.
    stepSeconds(10.0f);
    EXPECT_EQ(hut->getBuilder()->getCoordinate(), hut->doorTile());
    EXPECT_FALSE(hut->getBuilder()->getBodyNode()->isVisible());
}

// The builders of a visited base are the visited player's: a job there that ends on its own
// timer gives its builder back to that player, never to the visitor.
TEST_F(ZRBuilderHutTest, AJobEndingOnItsTimerFreesABuilderOfTheBasesOwner)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        unsigned playerFree;
        unsigned visitedFree;
    };
    // The player starts with 2 free builders and the visited player with 0. At home the finished
    // job makes that 3 and 0, on a visit 2 and 1.
    const Case cases[] = {{ZR_MAP_SCENE_STATE_HOME, 3, 0}, {ZR_MAP_SCENE_STATE_VISIT, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        makeHome("[]", c.state);
        ZRBuilderHut* hut = addHut(kHutId, kHutTile);
        addSite(ZR_BUILDING_BARRACK, ZR_MAP_BUILDING_STATE_CONSTRUCTING, 30, kHutId);
        store().setFreeBuilder(2);
        ZRResourcesManager::getOtherInstance()->setFreeBuilder(0);
        enterScene();
        ASSERT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_BUILDER_BUSY);

        // Half a second more than the 30 s of rest time, so the job ends through its timer without
        // any call from the test.
        stepSeconds(30.5f);
        EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
        EXPECT_EQ(store().getFreeBuilder(), c.playerFree);
        EXPECT_EQ(ZRResourcesManager::getOtherInstance()->getFreeBuilder(), c.visitedFree);
        home_->release();
        home_ = nullptr;
    }
}

TEST_F(ZRBuilderHutTest, OnlyAnIdleHutOfTheOwnBaseShowsItsIcons)
{
    for (ZR_MAP_SCENE_STATE state : {ZR_MAP_SCENE_STATE_HOME, ZR_MAP_SCENE_STATE_VISIT}) {
        SCOPED_TRACE(state);
        makeHome("[]", state);
        ZRBuilderHut* hut = addHut(kHutId, kHutTile);
        enterScene();
        EXPECT_EQ(hut->isShowingIdleIcons(), state == ZR_MAP_SCENE_STATE_HOME);
        // The menu is the same in both states; only the icons depend on whose base it is.
        EXPECT_EQ(hut->onCreateBuildingMenu(), ZR_BUILDING_MENU_INFO);
        home_->release();
        home_ = nullptr;
    }
}

TEST_F(ZRBuilderHutTest, ShowingTheIdleIconsAtMapEntryLogsNoMissingBadge)
{
    makeHome("[]");
    ZRBuilderHut* hut = addHut(kHutId, kHutTile);
    // Capturing starts before the scene is entered, since entry is the moment at which the icons
    // appear.
    const LogCapture log;
    enterScene();
    EXPECT_TRUE(hut->isShowingIdleIcons());
    // Looks for this one text only, so unrelated warnings don't fail the test.
    for (const std::string& warning : log.warnings())
        EXPECT_EQ(warning.find("no child with tag"), std::string::npos) << warning;
}

} // namespace
