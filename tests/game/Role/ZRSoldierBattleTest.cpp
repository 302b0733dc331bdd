/*
 * Puts one soldier at a time into a raid scene, aimed at a civilian four tiles away, and checks
 * what it does and shows in a fight: attack timing, freezing, the health bar, death, sounds and
 * the placement ring. The soldier does not choose its next move; it reports shots that land and
 * asks for new orders through the battle delegate, which here only records the calls. Time passes
 * only when a test steps the director. The last test covers the conversion between troop kinds and
 * server codes and needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapLayer.h"
#include "Role/ZRBattleDelegate.h"
#include "Role/ZRCivilian.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRRoleMoveListener.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "Widget/ZRProgress.h"
#include "engine/actions/Repeat.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/TestStage.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The tag under which a role's body node runs its run animation; runsForever looks the action up
// by it.
constexpr int kRunActionTag = 999;
constexpr const char* kSound = "music/btn_pickup_1.wav";

// What a battle would be asked by the soldier, in order.
class RecordingBattle : public ZRBattleDelegate {
public:
    void requestAction(ZRMapObject* object) override { requests.push_back(object); }
    void attackOnHitPoint(ZRMapObject* object) override { hits.push_back(object); }
    std::vector<ZRMapObject*> requests;
    std::vector<ZRMapObject*> hits;
};

class ArrivalRecorder : public ZRRoleMoveListener {
public:
    void onMoveEnd(ZRRole* role) override { arrivals.push_back(role); }
    std::vector<ZRRole*> arrivals;
};

class ZRSoldierBattleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", ZR_TEST_FIXTURES "/audio"});
        // A fresh engine starts with an empty log, which effectsPlayed counts from.
        eng::AudioEngine::resetInstance();
        ZRResourcesManager::getInstance()->reset();
        random_.seed(5);
        eng::Random::setCurrent(&random_);
        // Registered before any soldier is made, so that sprites looked up under these names find
        // a picture.
        for (const char* name : {"loading_xue_black.png", "loading_xue_red.png", "soldier_put.png", "soldier_dead.png"})
            TestStage::addBlankFrame(name, 40, 8);
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_RAID);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_.get());
        // Held by the fixture as well as by the map, since every soldier a test places aims at
        // this one civilian.
        target_.reset(ZRCivilian::create(ZR_ROLE_CIVILIAN));
        scene_->addMapObjectInCoordinate(target_.get(), ZRMapCoordinate(14, 10));
    }
    void TearDown() override
    {
        // The generator and battle_ are fixture members. The scene and its soldiers are released
        // here, while both still exist, and the drain then frees what waits in the release pool
        // before the stores are reset.
        eng::Random::setCurrent(nullptr);
        target_.reset();
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRResourcesManager::getInstance()->reset();
        eng::AudioEngine::resetInstance();
        TestStage::close();
    }

    // A soldier on (10, 10) aiming at the civilian four tiles east, reporting to the battle.
    ZRSoldier* placeSoldier(ZR_ROLE_TYPE kind = ZR_ROLE_INFANTRY)
    {
        // The delegate is a plain pointer to battle_. Tests that place several soldiers remove
        // each one and clear the lists they check, so that a call can be tied to its soldier.
        ZRSoldier* soldier = ZRSoldier::create(kind, 1, 0);
        scene_->addMapObjectInCoordinate(soldier, ZRMapCoordinate(10, 10));
        soldier->setTargetBuilding(target_.get());
        soldier->setBattleDelegate(&battle_);
        return soldier;
    }

    static void step(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(kFrame);
    }

    // Counts the whole log since the engine was reset; callers compare two counts to see what one
    // call played.
    static int effectsPlayed()
    {
        int count = 0;
        for (const eng::AudioEvent& event : eng::AudioEngine::getInstance().audioLog())
            count += event.operation == eng::AudioOperation::PlayEffect;
        return count;
    }

    static bool runsForever(const ZRRole* role)
    {
        // The cast gives null both when no action has the tag and when the action is not an
        // endless repeat, so both count as not running.
        return dynamic_cast<eng::RepeatForever*>(role->getBodyNode()->getActionByTag(kRunActionTag)) != nullptr;
    }

    // Null while no bar is shown, which the tests use to see that it has gone.
    ZRProgress* healthBar(const ZRRole* role) const
    {
        return dynamic_cast<ZRProgress*>(role->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_UNIT_HP));
    }

    eng::Random random_;
    eng::RetainPtr<ZRMapScene> scene_;
    eng::RetainPtr<ZRCivilian> target_;
    RecordingBattle battle_;
    ZRPathFinder finder_{44, 44};
};

} // namespace

TEST_F(ZRSoldierBattleTest, EachAttackAsksTheBattleAgainAFireRateLaterWithOneRequestPending)
{
    // The battle's cadence comes from the kind's fire rate, here 1.5 seconds.
    ZRRoleConfigCache::getInstance()->getRoleConfigDict(ZR_ROLE_INFANTRY, 1)->dictionaryForKey("property_base")->setObject(
        eng::String::create("1500"), "fire_rate");
    ZRSoldier* soldier = placeSoldier();
    // Fire rates are in milliseconds, so the request is due 1.5 seconds after an attack.
    ASSERT_EQ(soldier->getFireRate(), 1500);
    EXPECT_FALSE(soldier->getNeedNewAI());

    soldier->attack();
    step(1.0f);
    EXPECT_TRUE(battle_.requests.empty());
    // The infantry's shot lands without a flight and the battle resolves it.
    ASSERT_EQ(battle_.hits.size(), 1u);
    EXPECT_EQ(battle_.hits.front(), soldier);

    // This attack comes at 1.0 second, while the first one's request is still due at 1.5. It
    // replaces that request with one due at 2.5: nothing arrives by 2.0, and exactly one has come
    // just after 2.5.
    soldier->attack();
    step(1.0f);
    EXPECT_TRUE(battle_.requests.empty());
    step(0.5f + 2 * kFrame);
    ASSERT_EQ(battle_.requests.size(), 1u);
    EXPECT_EQ(battle_.requests.front(), soldier);
    // Two more fire rates pass without a second request: the soldier asks once and then waits for
    // the battle's answer.
    step(3.0f);
    EXPECT_EQ(battle_.requests.size(), 1u);
}

TEST_F(ZRSoldierBattleTest, AttackOrdersAttackFromTheirTileOrOnlyStop)
{
    struct Case {
        const char* name;
        std::function<void(ZRSoldier*)> order;
        bool attacks;
    };
    // The tile names where the attack is made from, but the order does not walk there: the soldier
    // stays on (10, 10). Continuing repeats the attack from the last such tile, and with none
    // given it only stops the soldier. The third case gives two orders and still leads to one
    // request.
    const Case cases[] = {
        {"attack from a tile", [](ZRSoldier* s) { s->attackCoordinate(ZRMapCoordinate(13, 10)); }, true},
        {"continue with no attack tile yet", [](ZRSoldier* s) { s->continueAttack(); }, false},
        {"continue after an attack from a tile",
         [](ZRSoldier* s) {
             s->attackCoordinate(ZRMapCoordinate(13, 10));
             s->continueAttack();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle_.requests.clear();
        ZRSoldier* soldier = placeSoldier();
        ArrivalRecorder listener;
        soldier->setMoveListener(&listener);
        std::vector<ZRPathTile*> path = {finder_.getTile(11, 10), finder_.getTile(12, 10)};
        soldier->moveWithGridsAndAttack(path, ZR_MAP_COORDINATE_INVALID);
        // The infantry needs 0.625 seconds for a tile, so the order arrives while it is still on
        // (10, 10).
        step(0.2f);

        // Every order replaces the walk at once.
        c.order(soldier);
        EXPECT_FALSE(soldier->isMoving());
        // Long enough for the dropped walk of 1.25 seconds to have ended and for several fire
        // rates to pass, so a stray arrival or a repeated request would be seen.
        step(5.0f);
        EXPECT_TRUE(listener.arrivals.empty());
        EXPECT_EQ(soldier->getCoordinate(), ZRMapCoordinate(10, 10));
        // An attack asks the battle a fire rate later, once.
        EXPECT_EQ(battle_.requests.size(), c.attacks ? 1u : 0u);
        // The listener is local to this pass, so it is detached before the soldier is removed.
        soldier->setMoveListener(nullptr);
        scene_->removeMapObject(soldier);
    }
}

TEST_F(ZRSoldierBattleTest, AFreezeTintsBlueAndBackThenAsksTheBattleOnce)
{
    ZRSoldier* soldier = placeSoldier();
    auto* body = static_cast<eng::Sprite*>(soldier->getBodyNode());
    soldier->attack();
    step(0.5f);
    // The freeze cancels the attack's request that was due at 1 second.
    soldier->freeze(2000);
    // The freeze began at 0.5 seconds and lasts 2000 milliseconds, until 2.5. This reaches 1.5,
    // past the attack's old due time, and the next two calls stop one frame before the thaw and
    // one frame after it.
    step(1.0f);
    EXPECT_EQ(body->getColor(), eng::Color3B(0, 0, 255));
    EXPECT_TRUE(battle_.requests.empty());
    step(1.0f - kFrame);
    EXPECT_TRUE(battle_.requests.empty());
    step(2 * kFrame);
    EXPECT_EQ(body->getColor(), eng::Color3B(255, 255, 255));
    ASSERT_EQ(battle_.requests.size(), 1u);
    EXPECT_EQ(battle_.requests.front(), soldier);
    step(3.0f);
    EXPECT_EQ(battle_.requests.size(), 1u);
}

TEST_F(ZRSoldierBattleTest, AHitShowsTheHealthBarUntilThreeSecondsAfterTheLastHit)
{
    ZRSoldier* soldier = placeSoldier();
    // A quarter of the infantry's 60 points is 15, which the bar shows as 25 percent.
    soldier->setHP(soldier->getmaxHP() / 4);
    soldier->onAttack();
    ASSERT_NE(healthBar(soldier), nullptr);
    EXPECT_FLOAT_EQ(healthBar(soldier)->getPercentage(), 25.0f);
    step(1.0f);
    // Health of 0 does not kill by itself: the soldier still shows its bar, now empty, and dying
    // is a separate call to dead.
    soldier->setHP(0);
    soldier->onAttack();
    EXPECT_FLOAT_EQ(healthBar(soldier)->getPercentage(), 0.0f);
    // Now 3.5 seconds after the first hit but only 2.5 after the second. The bar is still there,
    // so the second hit has started the three seconds again.
    step(2.5f);
    EXPECT_NE(healthBar(soldier), nullptr);
    step(0.5f + 2 * kFrame);
    EXPECT_EQ(healthBar(soldier), nullptr);
}

TEST_F(ZRSoldierBattleTest, ADeadSoldierStopsWhereItFellAndFadesOutOnTheMap)
{
    ZRSoldier* soldier = placeSoldier();
    // Brings up the health bar, so that its absence after dead means something.
    soldier->onAttack();
    std::vector<ZRPathTile*> path = {finder_.getTile(11, 10), finder_.getTile(12, 10), finder_.getTile(13, 10)};
    soldier->moveWithGridsAndAttack(path, ZRMapCoordinate(13, 10));
    // Still inside the first tile's 0.625 seconds, so the soldier dies between two tiles and not
    // on a tile centre.
    step(0.3f);
    // The shadow marks the point on the ground. It is read before dead, which lifts the body half
    // a tile above it and leaves the shadow where it was.
    const eng::Point ground = soldier->getShadowNode()->getPosition();
    const float raisedBy = scene_->getMapLayer()->getTileSize().h / 2.0f;

    soldier->dead();
    EXPECT_FALSE(soldier->getActive());
    EXPECT_FALSE(soldier->isMoving());
    EXPECT_EQ(healthBar(soldier), nullptr);
    EXPECT_FLOAT_EQ(soldier->getBodyNode()->getPosition().y, ground.y + raisedBy);
    step(2.0f + 2 * kFrame);
    EXPECT_EQ(static_cast<eng::Sprite*>(soldier->getBodyNode())->getOpacity(), 0);
    EXPECT_EQ(static_cast<eng::Sprite*>(soldier->getShadowNode())->getOpacity(), 0);
    EXPECT_EQ(soldier->getShadowNode()->getPosition(), ground);
    // Fading out does not take the soldier off the map; it stays in the scene, invisible, until it
    // is removed.
    EXPECT_NE(soldier->getScene(), nullptr);
    // The walk's attack never comes, nor a request to the battle.
    step(5.0f);
    // The walk of 1.9 seconds and a fire rate after it would have ended long ago, so dead has
    // cancelled the attack that waited at the end of the path.
    EXPECT_TRUE(battle_.requests.empty());
    EXPECT_TRUE(battle_.hits.empty());
}

TEST_F(ZRSoldierBattleTest, EachMomentPlaysItsOwnKindOfSound)
{
    struct Moment {
        const char* sounds;
        std::function<void(ZRSoldier*)> happen;
    };
    // The moments run in this order on one soldier, so dead has to stay last. The shot is given no
    // target and a zero point, since only its sound matters here.
    const Moment moments[] = {
        {"onput", [](ZRSoldier* s) { s->onPutSoldier(); }},
        {"attack", [](ZRSoldier* s) { s->onShot(nullptr, eng::Point()); }},
        {"attack_done", [](ZRSoldier* s) { s->onShotDone(); }},
        {"on_attack", [](ZRSoldier* s) { s->onAttack(); }},
        {"dead", [](ZRSoldier* s) { s->dead(); }},
    };
    // This is the cached configuration itself and not a copy, so lists put into it are what the
    // soldiers below read. All five are replaced on each pass, which clears the sound of the pass
    // before.
    eng::Dictionary* music = ZRRoleConfigCache::getInstance()->getRoleConfigDict(ZR_ROLE_INFANTRY, 1)->dictionaryForKey("music");
    for (const Moment& sounding : moments) {
        SCOPED_TRACE(sounding.sounds);
        // Only this moment's list has a sound.
        for (const Moment& other : moments) {
            // An empty list plays nothing, and a list of one leaves no choice of sound, so the
            // count does not depend on the random generator.
            eng::Array* list = eng::Array::create();
            if (&other == &sounding)
                list->addObject(eng::String::create(kSound));
            music->setObject(list, other.sounds);
        }
        ZRSoldier* soldier = placeSoldier();
        for (const Moment& moment : moments) {
            // Counted before and after each call, so sounds played while the soldier was placed
            // are left out. Over the five passes each moment is tried with its own list filled
            // once and empty four times.
            const int before = effectsPlayed();
            moment.happen(soldier);
            EXPECT_EQ(effectsPlayed() - before, &moment == &sounding ? 1 : 0) << moment.sounds;
        }
        scene_->removeMapObject(soldier);
    }
}

TEST_F(ZRSoldierBattleTest, OnlyTheGriffinRiderRunsOnTheSpotWhenItsShotLands)
{
    struct Case {
        ZR_ROLE_TYPE kind;
        bool runs;
    };
    const Case cases[] = {{ZR_ROLE_INFANTRY, false}, {ZR_ROLE_GRIFFIN_RIDER, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        battle_.hits.clear();
        ZRSoldier* soldier = placeSoldier(c.kind);
        // The run animation of the soldier facing right, which the art of this build lacks.
        eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(eng::Texture2D::createBlank("run", 4, 4), eng::Rect(0, 0, 4, 4));
        eng::Animation* run = eng::Animation::createWithSpriteFrames({frame}, 0.1f);
        // The enumerator is written as its number, so each kind gets its own key. The infantry
        // gets an animation too, so its standing still is a choice of the code and not a lack of
        // art.
        eng::AnimationCache::getInstance().addAnimation(run, "run_right_" + std::to_string(c.kind) + "_1");
        // Brings the soldier to rest first, so a run seen after the shot can only have been
        // started by onShotDone.
        soldier->moveDone();
        ASSERT_FALSE(runsForever(soldier));

        soldier->onShotDone();
        EXPECT_EQ(runsForever(soldier), c.runs);
        // Running on the spot does not replace the report: both kinds tell the battle of the hit
        // once.
        ASSERT_EQ(battle_.hits.size(), 1u);
        EXPECT_EQ(battle_.hits.front(), soldier);
        scene_->removeMapObject(soldier);
    }
}

TEST_F(ZRSoldierBattleTest, ThePlacementRingPulsesUnderTheSoldierAndGoes)
{
    ZRSoldier* soldier = placeSoldier();
    soldier->onPutSoldier();
    const eng::Node* shadow = soldier->getShadowNode();
    ASSERT_EQ(shadow->getChildrenCount(), 1u);
    // A borrowed pointer, good only while the ring is a child of the shadow; after the ring has
    // gone the test looks only at the number of children.
    const auto* ring = dynamic_cast<const eng::Sprite*>(shadow->getChildren().front());
    ASSERT_NE(ring, nullptr);
    // A child is placed from its parent's lower left corner, so half the shadow's size is its
    // centre.
    EXPECT_EQ(ring->getPosition(), eng::Point(shadow->getContentSize().width / 2, shadow->getContentSize().height / 2));

    struct Pulse {
        float scale;
        int opacity;
    };
    // Halfway through each tenth of a second.
    const Pulse halfway[] = {{0.8f, 177}, {0.65f, 150}, {0.75f, 227}, {0.85f, 217}, {0.95f, 130}};
    // Three frames in, then six for each pulse: the samples fall at 0.05, 0.15, 0.25, 0.35 and
    // 0.45 seconds, in the middle of each tenth.
    step(0.05f);
    for (const Pulse& p : halfway) {
        SCOPED_TRACE(p.scale);
        ASSERT_EQ(shadow->getChildrenCount(), 1u);
        EXPECT_NEAR(ring->getScale(), p.scale, 0.02f);
        EXPECT_NEAR(ring->getOpacity(), p.opacity, 10);
        step(0.1f);
    }
    // The loop ends at 0.55 seconds, so this looks a little past 0.6, when the ring must have
    // removed itself.
    step(0.05f + 2 * kFrame);
    EXPECT_EQ(shadow->getChildrenCount(), 0u);
}

TEST_F(ZRSoldierBattleTest, TroopKindsHaveServerCodes)
{
    struct Kind {
        int kind;
        const char* code;
    };
    // Kinds outside the range get the text unknow and not null, so callers may use the result as a
    // string. The spelling is part of the value and is compared letter by letter.
    const Kind kinds[] = {{1, "s01"}, {6, "s06"}, {10, "s10"}, {11, "s11"}, {0, "unknow"}, {12, "unknow"},
                          {998, "unknow"}, {-1, "unknow"}};
    for (const Kind& k : kinds)
        EXPECT_STREQ(ZRSoldier::getServerID(k.kind), k.code) << k.kind;

    struct Code {
        const char* code;
        int kind;
    };
    // The way back is narrower: kind 11 gives s11, but s11 gives 0, the same answer as for
    // unknown, empty and null codes. The letter's case counts, so S01 is unknown as well.
    const Code codes[] = {{"s01", 1}, {"s09", 9}, {"s10", 10}, {"s11", 0}, {"unknow", 0}, {"S01", 0}, {"", 0}, {nullptr, 0}};
    // Null is replaced by a word in the message because a null character pointer must not be
    // written to a stream.
    for (const Code& c : codes)
        EXPECT_EQ(ZRSoldier::convertServerIDToInt(c.code), c.kind) << (c.code ? c.code : "null");
}
