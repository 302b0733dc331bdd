// Traps: their statistics, hidden outside the own base, the sell-only menu, the range band,
// springing with its frames and the one hit 1.0 s later, a hit dropped when the battle or
// the trap goes, and destruction without a ruin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRBaseTrap.h"
#include "Building/ZRBomb.h"
#include "Building/ZRSuperBomb.h"
#include "Building/ZRTrap.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleDelegate.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TestStage.h"

namespace {

// The battle controller as a trap sees it: it counts the hits handed to it.
class RecordingBattle : public ZRBattleDelegate {
public:
    // Requested actions are dropped, because these tests judge a trap by its hits alone.
    void requestAction(ZRMapObject*) override {}
    // Stores the bare pointer without retaining it. A test may compare it with its trap as long as
    // something else, here kept_, holds that trap.
    void attackOnHitPoint(ZRMapObject* object) override { hits.push_back(object); }

    std::vector<ZRMapObject*> hits;
};

void addFrame(const std::string& name)
{
    TestStage::addBlankFrame(name, 32, 32);
}

// Gives null both when the body is no sprite and when the sprite shows no frame, so two null
// results compare as equal.
const eng::SpriteFrame* shownFrame(const ZRMapObject& object)
{
    const auto* body = dynamic_cast<const eng::Sprite*>(object.getBodyNode());
    return body ? body->displayFrame() : nullptr;
}

// The order is top, body, shadow, ground. The expected vectors below rely on it, so a change here
// must be made there as well.
std::vector<bool> nodesVisible(const ZRMapObject& object)
{
    return {object.getTopNode()->isVisible(), object.getBodyNode()->isVisible(), object.getShadowNode()->isVisible(),
            object.getGroundNode()->isVisible()};
}

// The fixture's traps: range 150, min range 50, damage 20.7, three attack frames, ground
// troops. "trap_bare" has neither statistics, nor animation, nor target type.
class ZRBaseTrapTest : public ::testing::Test {
protected:
    // The stage opens first, since the property list is looked up in the fixture folder passed to
    // it. A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with a null
    // config_. The frames are registered before any trap is built.
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR, {"tests/fixtures/walls_traps"});
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        ASSERT_TRUE(config_);
        for (const char* name : {"trap_ground.png", "trap_body.png", "trap_attack_1.png", "trap_attack_2.png",
                                 "trap_attack_3.png", "loading_building_black.png",
                                 "loading_building_yellow.png"})
            addFrame(name);
        ZRResourcesManager::getInstance()->reset();
    }

    // The order matters: the kept references go first, then the director with its scene, and only
    // then is the pool drained, so that objects left with no other owner are freed while the stage
    // is still open.
    void TearDown() override
    {
        kept_.clear();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRResourcesManager::getInstance()->reset();
        TestStage::close();
    }

    // Uses EXPECT instead of ASSERT because gtest's fatal assertions need a function returning
    // void. A failed init is therefore reported, yet the trap is still returned.
    ZRBaseTrap* bomb(const char* key = "bomb")
    {
        ZRBomb* trap = ZRBomb::createBomb();
        EXPECT_TRUE(trap->init(config_->dictionaryForKey(key), 1));
        // The director drains the release pool every frame; the test keeps its traps.
        kept_.emplace_back(trap);
        return trap;
    }

    // The state is set before initial() so that the scene is built for it. The frame of zero
    // seconds lets the director take one step with the scene without using up any of the time that
    // a test measures.
    ZRMapScene* battleScene(ZR_MAP_SCENE_STATE state)
    {
        ZRMapScene* scene = ZRMapScene::create();
        scene->setSceneState(state);
        scene->initial();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->stepFrame(0);
        return scene;
    }

    // Passes the whole time as one frame, so runSeconds(2.0f) is a single jump of two seconds and
    // not many small steps. Timers and animations must cope with such a jump.
    static void runSeconds(float seconds)
    {
        eng::Director::getInstance()->stepFrame(seconds);
    }

    eng::RetainPtr<eng::Dictionary> config_;
    std::vector<eng::RetainPtr<ZRBaseTrap>> kept_;
};

TEST_F(ZRBaseTrapTest, EachKindReadsItsLevelsStatisticsAndAnchorsItsSprites)
{
    struct Case {
        ZRBaseTrap* trap;
        const char* key;
        int type;
    };
    // These traps are not put into kept_. No frame runs in this test, so the release pool isn't
    // drained before the loop has finished with them.
    const Case cases[] = {
        {ZRBomb::createBomb(), "bomb", ZR_BUILDING_BOMB},
        {ZRTrap::createTrap(), "trap", ZR_BUILDING_TRAP},
        {ZRSuperBomb::createSuperBomb(), "super_bomb", ZR_BUILDING_SUPER_BOMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(c.trap->init(config_->dictionaryForKey(c.key), 1));
        EXPECT_EQ(c.trap->getTypeCode(), c.type);
        EXPECT_FLOAT_EQ(c.trap->getRange(), 150);
        EXPECT_FLOAT_EQ(c.trap->getMinRange(), 50);
        EXPECT_FLOAT_EQ(c.trap->getDamage(), 20.7f);
        EXPECT_FLOAT_EQ(c.trap->getFireRate(), 1000);
        EXPECT_FLOAT_EQ(c.trap->getDamageRange(), 150);
        EXPECT_EQ(c.trap->getTargetType(), "ground");
        for (const eng::Node* node : {c.trap->getGroundNode(), c.trap->getBodyNode(), c.trap->getShadowNode()}) {
            EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.5f);
            EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 0.35f);
        }
    }
    // Missing numbers read 0; without a target type no troop group is targeted.
    ZRBaseTrap* bare = bomb("trap_bare");
    EXPECT_FLOAT_EQ(bare->getRange(), 0);
    EXPECT_FLOAT_EQ(bare->getDamage(), 0);
    EXPECT_EQ(bare->getTargetType(), "");
    EXPECT_FALSE(bare->targetsGround());
    EXPECT_FALSE(bare->targetsAir());
}

TEST_F(ZRBaseTrapTest, TheTargetTextChoosesTheTroopGroups)
{
    struct Case {
        const char* text;
        bool ground;
        bool air;
    };
    const Case cases[] = {{"ground", true, false}, {"air", false, true}, {"ground,air", true, true}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Works on a deep copy, since writing the target text into the shared entry would change
        // config_ for the cases that follow.
        eng::Dictionary* entry = config_->dictionaryForKey("bomb")->deepCopy();
        entry->setObject(eng::String::create(c.text), "target_prefer");
        ZRBomb* trap = ZRBomb::createBomb();
        ASSERT_TRUE(trap->init(entry, 1));
        EXPECT_EQ(trap->targetsGround(), c.ground);
        EXPECT_EQ(trap->targetsAir(), c.air);
    }
}

TEST_F(ZRBaseTrapTest, TheRangeBandHoldsBothOfItsEnds)
{
    ZRBaseTrap* trap = bomb();
    struct Case {
        float distance;
        bool inside;
    };
    // With a band of 50 to 150, the values 49.9 and 150.1 lie just outside, while 50 and 150
    // themselves count as inside. Distance 0 is out of range too: a troop right on the trap is
    // nearer than the minimum.
    const Case cases[] = {{0, false}, {49.9f, false}, {50, true}, {100, true}, {150, true}, {150.1f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(trap->isInRange(c.distance), c.inside) << c.distance;
}

TEST_F(ZRBaseTrapTest, DistancesRunFromTheCentreOfTheAreaToTheCentreOfTheTroopsTile)
{
    ZRBaseTrap* small = bomb();
    small->setCoordinate(ZRMapCoordinate(10, 10));
    // Every trap of the game stands on one tile; a downloaded configuration may give one a
    // larger area, whose centre lies between tiles.
    ZRSuperBomb* large = ZRSuperBomb::createSuperBomb();
    ASSERT_TRUE(large->init(config_->dictionaryForKey("super_bomb"), 1));
    EXPECT_EQ(large->getAreaSize(), ZRMapAreaSize(1, 1));
    // Set after init, which gives the area of 1 by 1 checked above.
    large->setAreaSize(ZRMapAreaSize(2, 2));
    large->setCoordinate(ZRMapCoordinate(10, 10));
    struct Case {
        const ZRBaseTrap* trap;
        ZRMapCoordinate tile;
        float distance;
    };
    // One tile measures 100 units. From (10, 10) to (13, 14) is 3 and 4 tiles, so 5 tiles or 500.
    // The 2 by 2 area at (10, 10) has its centre at (10.5, 10.5) in tile centres; (12, 11) is 1.5
    // and 0.5 tiles away, and 100 times the root of 2.5 is 158.11. (9, 10) lies equally far on the
    // opposite side.
    const Case cases[] = {
        {small, ZRMapCoordinate(10, 10), 0},     {small, ZRMapCoordinate(11, 10), 100},
        {small, ZRMapCoordinate(10, 8), 200},    {small, ZRMapCoordinate(13, 14), 500},
        {large, ZRMapCoordinate(12, 11), 158.11388f}, {large, ZRMapCoordinate(9, 10), 158.11388f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.trap->distanceToTile(c.tile), c.distance, 0.01f) << c.tile.x << ", " << c.tile.y;
}

TEST_F(ZRBaseTrapTest, ItLiesHiddenOutsideTheOwnBaseAndOffersOnlySelling)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        bool visible;
    };
    const Case cases[] = {{ZR_MAP_SCENE_STATE_HOME, true},  {ZR_MAP_SCENE_STATE_VISIT, false},
                          {ZR_MAP_SCENE_STATE_RAID, false}, {ZR_MAP_SCENE_STATE_REPLAY, false},
                          {ZR_MAP_SCENE_STATE_CAMPAIGN, false}, {ZR_MAP_SCENE_STATE_CLAN_WAR, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new trap for each state, so visibility left by an earlier reload cannot hide a missing
        // change.
        ZRBaseTrap* trap = bomb();
        trap->reload(c.state);
        EXPECT_EQ(nodesVisible(*trap), std::vector<bool>(4, c.visible));
        EXPECT_EQ(trap->onCreateBuildingMenu(), ZR_BUILDING_MENU_SELL);
    }
}

TEST_F(ZRBaseTrapTest, RepeatedSpringingGivesASingleHitOneSecondAfterTheFirst)
{
    battleScene(ZR_MAP_SCENE_STATE_RAID);
    RecordingBattle battle;
    ZRBaseTrap* trap = bomb();
    trap->setBattleDelegate(&battle);
    // Hides the trap for the raid, which makes the visible nodes after attack() the result of
    // springing and not a leftover of the initial state.
    trap->reload(ZR_MAP_SCENE_STATE_RAID);
    trap->attack();
    EXPECT_EQ(nodesVisible(*trap), std::vector<bool>(4, true));
    runSeconds(0.5f);
    // Springing again at 0.5 s must neither restart nor add to the delay. The checks fall at 0.75
    // s, with no hit yet, and at 1.0 s, with one. A restarted delay would end at 1.5 s and fail
    // the second check.
    trap->attack();
    trap->attack();
    runSeconds(0.25f);
    EXPECT_TRUE(battle.hits.empty());
    runSeconds(0.25f);
    ASSERT_EQ(battle.hits.size(), 1u);
    EXPECT_EQ(battle.hits[0], trap);
    EXPECT_FALSE(trap->isHitPending());
    // Runs well past 1.5 s, when a hit queued by the repeated calls would have arrived.
    runSeconds(3.0f);
    EXPECT_EQ(battle.hits.size(), 1u);
}

TEST_F(ZRBaseTrapTest, TheAttackFramesPlayOnceAndTheBodyKeepsTheLast)
{
    ZRMapScene* scene = battleScene(ZR_MAP_SCENE_STATE_RAID);
    ZRBaseTrap* trap = bomb();
    trap->setCoordinate(ZRMapCoordinate(6, 6));
    // The trap joins the running scene here, unlike in the test before, where a trap that was
    // never added to a map still delivers its hit.
    scene->addMapObject(trap);
    trap->attack();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // The looks fall at 0.1, 0.3 and 2.3 s after springing. At 2.3 s the third frame must still
    // show, so the animation neither loops nor puts back the frame from before the attack.
    runSeconds(0.1f);
    EXPECT_EQ(shownFrame(*trap), frames.spriteFrameByName("trap_attack_1.png"));
    runSeconds(0.2f);
    EXPECT_EQ(shownFrame(*trap), frames.spriteFrameByName("trap_attack_2.png"));
    runSeconds(2.0f);
    EXPECT_EQ(shownFrame(*trap), frames.spriteFrameByName("trap_attack_3.png"));
}

TEST_F(ZRBaseTrapTest, WithoutAnimationOrDelegateItStillSpringsAndTheHitGoesNowhere)
{
    battleScene(ZR_MAP_SCENE_STATE_RAID);
    RecordingBattle battle;
    ZRBaseTrap* bare = bomb("trap_bare");
    bare->setBattleDelegate(&battle);
    // Remembered before springing, because without an animation the body has to keep whatever it
    // showed, even if that is no frame at all.
    const eng::SpriteFrame* before = shownFrame(*bare);
    bare->attack();
    runSeconds(1.0f);
    EXPECT_EQ(shownFrame(*bare), before);
    EXPECT_EQ(battle.hits.size(), 1u);

    // Without a delegate the hit still becomes pending and is cleared after its second, so a trap
    // nobody listens to doesn't stay stuck in the pending state.
    ZRBaseTrap* alone = bomb();
    alone->attack();
    EXPECT_TRUE(alone->isHitPending());
    runSeconds(1.0f);
    EXPECT_FALSE(alone->isHitPending());
}

TEST_F(ZRBaseTrapTest, AHitStillPendingWhenTheBattleOrTheTrapGoesDoesNothing)
{
    enum class Ending { BattleEnds, AnotherBattle, TrapLeavesTheMap };
    const Ending endings[] = {Ending::BattleEnds, Ending::AnotherBattle, Ending::TrapLeavesTheMap};
    for (Ending ending : endings) {
        SCOPED_TRACE(static_cast<int>(ending));
        ZRMapScene* scene = battleScene(ZR_MAP_SCENE_STATE_RAID);
        RecordingBattle battle;
        // A second battle that takes over the trap while the hit is pending. It must not receive a
        // hit that was started under the first one.
        RecordingBattle next;
        ZRBaseTrap* trap = bomb();
        trap->setCoordinate(ZRMapCoordinate(6, 6));
        scene->addMapObject(trap);
        trap->setBattleDelegate(&battle);
        trap->attack();
        runSeconds(0.5f);
        switch (ending) {
        case Ending::BattleEnds: trap->setBattleDelegate(nullptr); break;
        case Ending::AnotherBattle: trap->setBattleDelegate(&next); break;
        case Ending::TrapLeavesTheMap: scene->removeMapObject(trap); break;
        }
        // Checked before another frame runs, so the hit has to be dropped within the call itself
        // and not when its time comes.
        EXPECT_FALSE(trap->isHitPending());
        // Brings the total to 2.5 s after springing, past the 1.0 s at which the hit would have
        // landed.
        runSeconds(2.0f);
        EXPECT_TRUE(battle.hits.empty());
        EXPECT_TRUE(next.hits.empty());
        // Each ending gets a fresh director and an empty pool. This also takes the scene down
        // while this pass's two battles still exist, as they are local to the loop body.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
}

TEST_F(ZRBaseTrapTest, DestructionHidesBodyAndShadowWithoutARuin)
{
    ZRBaseTrap* trap = bomb();
    // The bar is shown first and its presence asserted, otherwise its absence after the
    // destruction would prove nothing.
    trap->showHealthBar();
    ASSERT_TRUE(trap->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_BUILDING_HP));
    trap->destory();
    EXPECT_FALSE(trap->getActive());
    // In the order of nodesVisible, top and ground stay visible while body and shadow are hidden.
    EXPECT_EQ(nodesVisible(*trap), (std::vector<bool>{true, false, false, true}));
    EXPECT_FALSE(trap->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_BUILDING_HP));
    EXPECT_EQ(trap->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN), nullptr);
    EXPECT_EQ(trap->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_EXPLOSION), nullptr);
}

}  // namespace
