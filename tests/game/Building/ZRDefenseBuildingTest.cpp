// Defences: statistics per level with the owner's rune bonuses, the target text, the gun of
// each kind, the fire-and-cool-down cycle against a recording battle delegate, range circles,
// firing flashes and the defend-technology hit points.
#include <gtest/gtest.h>

#include <jansson.h>

#include <cstring>
#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRAirDefense.h"
#include "Building/ZRArcherTower.h"
#include "Building/ZRCannon.h"
#include "Building/ZRDefenseBuilding.h"
#include "Building/ZRMotar.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleDelegate.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "Weapon/ZRGun.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestStage.h"

namespace {

constexpr int kInfantry = 0x20201;
constexpr int kGriffinRider = 0x20401;
constexpr int kBuilder = 0x20101;
// The body size enters the expected flash places: half the width is 50, and 0.35 of the height,
// the anchor the defences use, is 28.
constexpr float kBodyWidth = 100;
constexpr float kBodyHeight = 80;

// Records what the defence asks of the battle controller, with the defence's cool-down flag
// at the time of each request. It can answer a request the way the controller does while the
// target stays in range.
class RecordingBattleDelegate : public ZRBattleDelegate {
public:
    void requestAction(ZRMapObject* object) override
    {
        auto* defence = dynamic_cast<ZRDefenseBuilding*>(object);
        // An object that is not a defence is recorded as null, so this list and the flag list keep
        // the same length and their indexes match.
        requests.push_back(defence);
        coolingDownAtRequest.push_back(defence && defence->getIsCoolDown());
        // The answer comes after the recording, because continueAttack fires and starts a new
        // cool-down, which would otherwise be what the flag list shows.
        if (continueOnRequest && defence)
            defence->continueAttack();
    }
    void attackOnHitPoint(ZRMapObject* object) override { hits.push_back(object); }

    std::vector<ZRDefenseBuilding*> requests;
    std::vector<bool> coolingDownAtRequest;
    std::vector<ZRMapObject*> hits;
    bool continueOnRequest = false;
};

// A defence whose firing animation counts the shots that were really fired.
class CountingDefence : public ZRDefenseBuilding {
public:
    // The object comes back autoreleased, so a test that steps frames must keep it; initialised()
    // does that.
    static CountingDefence* make(int typeCode)
    {
        auto* defence = new CountingDefence();
        defence->setTypeCode(typeCode);
        defence->autorelease();
        return defence;
    }
    void initWeapon() override { makeGun(BULLET_TYPE_E, SHOT_MODE_HOMING); }
    // Replaces the drawing of the flash. An attack refused during the cool-down never gets here,
    // so the count tells real shots from ignored calls.
    void playAttackAction(const eng::Point&) override { ++shots; }

    int shots = 0;
};

class ZRDefenseBuildingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR, {"tests/fixtures/defences"});
        eng::Director::getInstance()->setDesignResolutionSize(eng::Size(1024, 768));
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        ASSERT_TRUE(config_);
        // Both stores are singletons that outlive a test, so they are cleared before and after
        // each one. Otherwise runes or technology set by one test would raise the numbers in the
        // next.
        for (ZRResourcesManager* store : {own(), other()})
            resetStore(*store);
        for (const char* frame : {"range.png", "range_blue.png", "range_red.png", "bullet_blank.png", "flash_1.png",
                                  "flash_2.png"})
            TestStage::addBlankFrame(frame, 40, 40);
        for (const char* body : {"cannon_body.png", "motar_body.png", "archer_tower_body.png", "air_defense_body.png"})
            TestStage::addBlankFrame(body, kBodyWidth, kBodyHeight);
    }

    void TearDown() override
    {
        // Kept objects go first, then the scenes, then what the stores refer to, all while the
        // stage is still open.
        kept_.clear();
        scenes_.clear();
        for (ZRResourcesManager* store : {own(), other()})
            resetStore(*store);
        TestStage::close();
    }

    static ZRResourcesManager* own() { return ZRResourcesManager::getInstance(); }
    static ZRResourcesManager* other() { return ZRResourcesManager::getOtherInstance(); }

    static void resetStore(ZRResourcesManager& store)
    {
        store.reset();
        store.setMainRune(nullptr);
        store.setMainTech(nullptr);
        store.setMapScene(nullptr);
    }

    static void inlay(ZRResourcesManager* store, const char* runes)
    {
        json_error_t error;
        json_t* parsed = json_loads(runes, 0, &error);
        ASSERT_NE(parsed, nullptr) << error.text;
        // The decref below gives up only this function's reference. The store needs its own,
        // because the runes are read later, when a defence is initialised.
        store->setMainRune(parsed);
        json_decref(parsed);
    }

    static void setDefendLevel(int level)
    {
        // The position in the array says which technology a level belongs to. The defend level is
        // the third entry, and the other three stay at 0.
        json_t* levels = json_pack("[{s:i},{s:i},{s:i},{s:i}]", "level", 0, "level", 0, "level", level, "level", 0);
        own()->setMainTech(levels);
        json_decref(levels);
    }

    // A map scene of that state, current in the player store, with its map layer.
    ZRMapScene* makeScene(ZR_MAP_SCENE_STATE state)
    {
        ZRMapScene* scene = ZRMapScene::create();
        scene->setSceneState(state);
        scene->initial();
        // Tests that loop over scene states call this repeatedly. Earlier scenes stay alive until
        // TearDown, so none disappears while a kept defence may still be connected to it.
        scenes_.emplace_back(scene);
        return scene;
    }

    // The dictionary belongs to the shared configuration. A test that wants other values must
    // change a deep copy, or later reads in the same test would see them too.
    eng::Dictionary* entry(const char* key) const { return config_->dictionaryForKey(key); }

    // Held for the whole test: the director drains the release pool every frame.
    template <typename Object>
    Object* kept(Object* object)
    {
        kept_.emplace_back(object);
        return object;
    }

    template <typename Defence>
    Defence* initialised(Defence* defence, const char* key, int level)
    {
        // A fatal assertion is possible only in a function returning void, so a failed init is
        // reported here and the test goes on.
        EXPECT_TRUE(defence->init(entry(key), level));
        return kept(defence);
    }

    ZRCannon* cannon(int level = 1) { return initialised(ZRCannon::createCannon(), "cannon", level); }
    ZRMotar* mortar() { return initialised(ZRMotar::createMotar(), "motar", 1); }

    // At level 1 the fire rate is 1500 milliseconds, so the cool-down tests expect the next
    // request 1.5 seconds after a shot.
    CountingDefence* countingCannon()
    {
        return initialised(CountingDefence::make(ZR_BUILDING_CANNON), "cannon", 1);
    }

    ZRMapObject* troop()
    {
        auto* unit = new ZRMapObject();
        unit->setTypeCode(kInfantry);
        unit->setCoordinate(ZRMapCoordinate(12, 7));
        unit->setPosition(eng::Point(300, 200));
        unit->autorelease();
        return kept(unit);
    }

    static void step(float seconds) { eng::Director::getInstance()->stepFrame(seconds); }

    // A missing child gives -1, which no expected scale equals, so the comparison fails cleanly
    // instead of following a null pointer.
    static float scaleOfChild(const eng::Node* node, int tag)
    {
        const eng::Node* child = node->getChildByTag(tag);
        return child ? child->getScale() : -1.0f;
    }

    eng::RetainPtr<eng::Dictionary> config_;
    std::vector<eng::RetainPtr<ZRMapScene>> scenes_;
    std::vector<eng::RetainPtr<eng::Object>> kept_;
};

TEST_F(ZRDefenseBuildingTest, StatisticsComeFromTheLevelAndTheTargetTextFromTheEntry)
{
    struct Case {
        const char* key;
        int level;
        float fireRate, range, minRange, damage, damageRange, freeze;
        const char* target;
    };
    const Case cases[] = {
        {"cannon", 1, 1500, 700, 0, 60, 0, 0, "ground"},
        {"cannon", 2, 1000, 750, 0, 40.7f, 0, 0, "ground"},
        // A level without statistics reads every one as 0.
        {"cannon", 3, 0, 0, 0, 0, 0, 0, "ground"},
        {"motar", 1, 4000, 1000, 300, 20, 150, 0, "ground"},
        {"archer_tower", 1, 1200, 900, 0, 8, 0, 0, "ground,air"},
        {"air_defense", 1, 1500, 900, 0, 60, 0, 500, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " level " + std::to_string(c.level));
        // The type code is the cannon's in each case, while the entry changes. The statistics
        // therefore have to come from the dictionary handed to init and not from the type code.
        const ZRDefenseBuilding* defence = initialised(CountingDefence::make(ZR_BUILDING_CANNON), c.key, c.level);
        EXPECT_FLOAT_EQ(defence->getFireRate(), c.fireRate);
        EXPECT_FLOAT_EQ(defence->getRange(), c.range);
        EXPECT_FLOAT_EQ(defence->getMinRange(), c.minRange);
        EXPECT_FLOAT_EQ(defence->getDamage(), c.damage);
        EXPECT_FLOAT_EQ(defence->getDamageRange(), c.damageRange);
        EXPECT_FLOAT_EQ(defence->getFreezeDuration(), c.freeze);
        // A null target stands for an entry without target text, and the getter then has to return
        // null rather than an empty text.
        if (c.target) {
            ASSERT_NE(defence->getTargetType(), nullptr);
            EXPECT_EQ(defence->getTargetType()->text(), c.target);
        } else {
            EXPECT_EQ(defence->getTargetType(), nullptr);
        }
    }
}

TEST_F(ZRDefenseBuildingTest, ShotDamageIsTheRuneRaisedDamageOverTheFireRate)
{
    inlay(own(), R"([{"id":"attack_cannon_5"}])");
    // No scene has been made here, and the bonus still comes from the player's own store; the
    // other store is used only when a scene of another state is current.
    ZRCannon* defence = cannon(1);
    EXPECT_EQ(defence->getPlusDamage(), 5);
    EXPECT_EQ(defence->getDamage(), 65);
    // The cast picks the base class's getDamage, which gives the configured 60 without the rune.
    // Called on the cannon, the same name gives the whole number with the bonus, 65.
    EXPECT_FLOAT_EQ(static_cast<const ZRDefenseBuilding*>(defence)->getDamage(), 60.0f);
    // Damage is per second and the fire rate is in milliseconds per shot, so one shot does 65 *
    // 1500 / 1000 = 97.5.
    EXPECT_FLOAT_EQ(defence->realDamage(), 97.5f);
    EXPECT_EQ(static_cast<int>(defence->realDamage()), 97);
}

TEST_F(ZRDefenseBuildingTest, DamageWithTheBonusTruncatesTowardZero)
{
    ZRCannon* defence = cannon(2);
    EXPECT_EQ(defence->getPlusDamage(), 0);
    EXPECT_EQ(defence->getDamage(), 40);
    EXPECT_FLOAT_EQ(static_cast<const ZRDefenseBuilding*>(defence)->getDamage(), 40.7f);
    // The fraction is dropped before the fire rate is applied: 40 * 1000 / 1000 gives 40, where
    // the configured 40.7 would have given 40.7.
    EXPECT_FLOAT_EQ(defence->realDamage(), 40.0f);
}

TEST_F(ZRDefenseBuildingTest, WildConfiguredDamageSaturatesInsteadOfOverflowing)
{
    struct Case {
        const char* damage;
        int expected;
    };
    // Converting a float outside the range of int is undefined in C++, so the value is clamped
    // first. 2147483520 is 2^31 - 128, the largest float below 2^31, and the negative limit
    // mirrors it. Not-a-number becomes 0.
    const Case cases[] = {{"1e12", 2147483520}, {"-1e12", -2147483520}, {"nan", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Only this copy gets the wild values. The range is set along with the damage, so
        // selecting the cannon also has to cope with drawing a circle from them.
        eng::Dictionary* changed = entry("cannon")->deepCopy();
        eng::Dictionary* level = changed->dictionaryForKey("property")->dictionaryForKey("1");
        level->setObject(eng::String::create(c.damage), "damage");
        level->setObject(eng::String::create(c.damage), "range");
        ZRCannon* defence = ZRCannon::createCannon();
        defence->init(changed, 1);
        EXPECT_EQ(defence->getDamage(), c.expected);
        defence->onSelected();
        EXPECT_NE(defence->getTopNode()->getChildByTag(ZR_DEFENSE_CHILD_TAG_RANGE), nullptr);
    }
}

TEST_F(ZRDefenseBuildingTest, RealRangeAddsTheRuneBonusAndTheLogTellsBothBonuses)
{
    LogCapture log;
    inlay(own(), R"([{"id":"range_cannon_100"},{"id":"attack_cannon_5"}])");
    ZRCannon* defence = cannon(1);
    EXPECT_FLOAT_EQ(defence->getPlusRange(), 100);
    EXPECT_FLOAT_EQ(defence->getRealRange(), 800);
    EXPECT_TRUE(log.contains("建筑攻击范围增加：100"));
    EXPECT_TRUE(log.contains("建筑攻击力增加：5"));

    // The cannon's lines are cleared so that the next check sees only what the mortar logs. Both
    // runes name the cannon, so the mortar gets no bonus and keeps its 1000.
    log.clear();
    ZRMotar* plain = mortar();
    EXPECT_FLOAT_EQ(plain->getRealRange(), 1000);
    // The fragment is the common beginning of both bonus messages, so one check rules out either.
    EXPECT_FALSE(log.contains("建筑攻击"));
}

TEST_F(ZRDefenseBuildingTest, RuneBonusesAtInitComeFromTheOwnStoreOnlyInTheOwnBase)
{
    // The two stores hold different bonuses, so each number shows which store was read.
    inlay(own(), R"([{"id":"range_cannon_100"},{"id":"attack_cannon_5"}])");
    inlay(other(), R"([{"id":"range_cannon_250"},{"id":"attack_cannon_9"}])");
    struct Case {
        ZR_MAP_SCENE_STATE state;
        float range;
        int damage;
    };
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, 100, 5},     {ZR_MAP_SCENE_STATE_VISIT, 250, 9},
        {ZR_MAP_SCENE_STATE_RAID, 250, 9},     {ZR_MAP_SCENE_STATE_REPLAY, 250, 9},
        {ZR_MAP_SCENE_STATE_CAMPAIGN, 250, 9}, {ZR_MAP_SCENE_STATE_CLAN_WAR, 250, 9},
        {ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT, 250, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The scene must be current before the cannon is made, because init looks at the scene
        // state to choose the store.
        makeScene(c.state);
        ZRCannon* defence = cannon(1);
        EXPECT_FLOAT_EQ(defence->getPlusRange(), c.range);
        EXPECT_EQ(defence->getPlusDamage(), c.damage);
    }
}

TEST_F(ZRDefenseBuildingTest, TheBlueCircleShowsTheVisitedPlayersRunesOnlyOnVisits)
{
    inlay(own(), R"([{"id":"range_cannon_100"}])");
    inlay(other(), R"([{"id":"range_cannon_250"}])");
    struct Case {
        ZR_MAP_SCENE_STATE state;
        float bonus;
    };
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, 100},  {ZR_MAP_SCENE_STATE_VISIT, 250},    {ZR_MAP_SCENE_STATE_RAID, 100},
        {ZR_MAP_SCENE_STATE_REPLAY, 100}, {ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        makeScene(c.state);
        ZRCannon* defence = cannon(1);
        // The circle makes its own choice of store. In a raid it shows the own bonus of 100,
        // although init on the same map took 250 from the other store, so the two rules must not
        // be merged.
        defence->addRangeUI(700);
        // A scale of 1 stands for a range of 600. On a visit the circle is (700 + 250) / 600,
        // about 1.58.
        EXPECT_FLOAT_EQ(scaleOfChild(defence->getTopNode(), ZR_DEFENSE_CHILD_TAG_RUNE_RANGE), (700 + c.bonus) / 600);
    }
}

TEST_F(ZRDefenseBuildingTest, SelectionShowsOneSetOfCirclesAndDeselectionRemovesThem)
{
    inlay(own(), R"([{"id":"range_cannon_100"}])");
    ZRCannon* defence = cannon(1);
    const eng::Node* top = defence->getTopNode();
    defence->onSelected();
    // Selecting again must not add a second pair: the count stays at two, the plain circle and the
    // one with the rune bonus. The cannon's minimum range is 0, so it gets no third.
    defence->onSelected();
    EXPECT_EQ(top->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(scaleOfChild(top, ZR_DEFENSE_CHILD_TAG_RANGE), 700.0f / 600);
    EXPECT_FLOAT_EQ(scaleOfChild(top, ZR_DEFENSE_CHILD_TAG_RUNE_RANGE), 800.0f / 600);
    EXPECT_EQ(top->getChildByTag(ZR_DEFENSE_CHILD_TAG_MIN_RANGE), nullptr);
    EXPECT_EQ(top->getChildByTag(ZR_DEFENSE_CHILD_TAG_RANGE)->getPosition(), top->getAnchorPointInPoints());

    defence->stopBlink();
    EXPECT_EQ(top->getChildrenCount(), 0u);
}

TEST_F(ZRDefenseBuildingTest, OnlyTheMortarShowsItsMinimumRangeInRed)
{
    ZRMotar* defence = mortar();
    defence->onSelected();
    const eng::Node* top = defence->getTopNode();
    EXPECT_FLOAT_EQ(scaleOfChild(top, ZR_DEFENSE_CHILD_TAG_RANGE), 1000.0f / 600);
    // The minimum range of 300 over 600 gives 0.5. Without runes the bonus circle is left out
    // altogether instead of being drawn on top of the plain one.
    EXPECT_FLOAT_EQ(scaleOfChild(top, ZR_DEFENSE_CHILD_TAG_MIN_RANGE), 0.5f);
    EXPECT_EQ(top->getChildByTag(ZR_DEFENSE_CHILD_TAG_RUNE_RANGE), nullptr);
    defence->stopBlink();
    EXPECT_EQ(top->getChildrenCount(), 0u);
}

TEST_F(ZRDefenseBuildingTest, TheTargetTextAllowsAClassWhenItContainsItsWord)
{
    struct Case {
        const char* text; // null: no "target_prefer" at all
        bool ground;
        bool air;
    };
    // The match is by substring and no separator matters, so "underground" allows ground troops.
    // An empty text and a missing key both allow nothing, and the builder is refused whatever the
    // text says.
    const Case cases[] = {
        {"ground", true, false},    {"air", false, true},     {"ground_air", true, true},
        {"air,ground", true, true}, {"underground", true, false}, {"", false, false},
        {"none", false, false},     {nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        eng::Dictionary* changed = entry("archer_tower")->deepCopy();
        if (c.text)
            changed->setObject(eng::String::create(c.text), "target_prefer");
        else
            changed->removeObjectForKey("target_prefer");
        ZRArcherTower* defence = ZRArcherTower::createArcherTower();
        defence->init(changed, 1);
        EXPECT_EQ(defence->canAttackUnitType(kInfantry), c.ground);
        EXPECT_EQ(defence->canAttackUnitType(kGriffinRider), c.air);
        EXPECT_FALSE(defence->canAttackUnitType(kBuilder));
    }
}

TEST_F(ZRDefenseBuildingTest, EachKindHasItsBulletAndShotMode)
{
    struct Case {
        // These defences are not kept, which works only because the test steps no frame: the
        // release pool is drained when one runs.
        ZRDefenseBuilding* defence;
        const char* key;
        BulletTypes bullet;
        ShotModes mode;
    };
    const Case cases[] = {
        {ZRCannon::createCannon(), "cannon", BULLET_TYPE_E, SHOT_MODE_HOMING},
        {ZRMotar::createMotar(), "motar", BULLET_TYPE_F, SHOT_MODE_AIMED},
        {ZRArcherTower::createArcherTower(), "archer_tower", BULLET_TYPE_H, SHOT_MODE_HOMING},
        {ZRAirDefense::createAirDefense(), "air_defense", BULLET_TYPE_G, SHOT_MODE_HOMING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The gun is made during init, so code that runs earlier must be ready for null.
        EXPECT_EQ(c.defence->getGun(), nullptr);
        c.defence->init(entry(c.key), 1);
        ZRGun* gun = c.defence->getGun();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->getBulletType(), c.bullet);
        EXPECT_EQ(gun->getShotMode(), c.mode);
        EXPECT_EQ(gun->getGunListener(), static_cast<ZRGunListener*>(c.defence));
        for (const eng::Node* node : {c.defence->getGroundNode(), c.defence->getBodyNode(), c.defence->getShadowNode()})
            EXPECT_EQ(node->getAnchorPoint(), eng::Point(0.5f, 0.35f));
    }
}

TEST_F(ZRDefenseBuildingTest, AnUpgradeReadsTheNextLevelAndReplacesTheGun)
{
    ZRCannon* defence = cannon(1);
    // Held so that the old gun outlives its replacement. Its address then cannot be reused for the
    // new gun, and its listener can still be read after the upgrade.
    eng::RetainPtr<ZRGun> oldGun(defence->getGun());
    defence->setBuildingState(ZR_MAP_BUILDING_STATE_UPGRADING);
    defence->finishUpgrade(false);
    EXPECT_EQ(defence->getLevel(), 2);
    // Fire rate and damage are those of level 2, with 40.7 cut to 40, so finishing the upgrade has
    // to read the statistics again as well as raise the level.
    EXPECT_FLOAT_EQ(defence->getFireRate(), 1000);
    EXPECT_EQ(defence->getDamage(), 40);
    ASSERT_NE(defence->getGun(), nullptr);
    EXPECT_NE(defence->getGun(), oldGun.get());
    // Only this test still holds the old gun, and it no longer reports to the cannon.
    EXPECT_EQ(oldGun->referenceCount(), 1u);
    EXPECT_EQ(oldGun->getGunListener(), nullptr);
}

TEST_F(ZRDefenseBuildingTest, AttackAndContinueAttackDoNothingWhileCoolingDown)
{
    RecordingBattleDelegate delegate;
    CountingDefence* defence = countingCannon();
    defence->setBattleDelegate(&delegate);
    ZRMapObject* first = troop();
    ZRMapObject* second = troop();
    second->setCoordinate(ZRMapCoordinate(3, 4));

    defence->attack(first);
    EXPECT_TRUE(defence->getIsCoolDown());
    EXPECT_EQ(defence->getTarget(), first);
    EXPECT_EQ(defence->getTargetCoordinate(), ZRMapCoordinate(12, 7));
    EXPECT_EQ(defence->getTargetPosition(), eng::Point(300, 200));

    step(1.0f);
    // One second into a cool-down of 1.5, this call must leave the target, the stored coordinate
    // and the shot count alone. The second troop differs in its coordinate, so a partial update
    // would show as well.
    defence->attack(second);
    defence->continueAttack();
    EXPECT_EQ(defence->shots, 1);
    EXPECT_EQ(defence->getTarget(), first);
    EXPECT_EQ(defence->getTargetCoordinate(), ZRMapCoordinate(12, 7));
    // Neither replaced nor cancelled the pending request: it still comes at 1.5 s.
    step(0.4f);
    EXPECT_TRUE(delegate.requests.empty());
    step(0.1f);
    ASSERT_EQ(delegate.requests.size(), 1u);
    EXPECT_EQ(delegate.requests[0], defence);
}

TEST_F(ZRDefenseBuildingTest, TheCoolDownEndsBeforeTheRequestInTheSameFrame)
{
    RecordingBattleDelegate delegate;
    CountingDefence* defence = countingCannon();
    defence->setBattleDelegate(&delegate);
    defence->attack(troop());

    step(1.5f);
    ASSERT_EQ(delegate.requests.size(), 1u);
    // The order matters because the controller may answer with continueAttack straight away. With
    // the flag still set that call would be ignored, and the defence would fall silent after one
    // shot.
    EXPECT_FALSE(delegate.coolingDownAtRequest[0]);
    EXPECT_FALSE(defence->getIsCoolDown());
    // Each timer runs once more on the next frame, and then no more.
    step(0.0f);
    EXPECT_EQ(delegate.requests.size(), 2u);
    step(5.0f);
    EXPECT_EQ(delegate.requests.size(), 2u);
    EXPECT_EQ(defence->shots, 1);
}

TEST_F(ZRDefenseBuildingTest, ARequestAnsweredWithContinueAttackFiresAgainEveryCoolDown)
{
    RecordingBattleDelegate delegate;
    delegate.continueOnRequest = true;
    CountingDefence* defence = countingCannon();
    defence->setBattleDelegate(&delegate);
    defence->attack(troop());

    // The first shot came from attack, the second from the answer to the request, which fires
    // inside this same step and sets the flag again.
    step(1.5f);
    EXPECT_EQ(defence->shots, 2);
    EXPECT_TRUE(defence->getIsCoolDown());
    // The new shot replaced both timers, so their second runs do not happen.
    step(0.0f);
    EXPECT_EQ(delegate.requests.size(), 1u);
    step(1.5f);
    EXPECT_EQ(defence->shots, 3);
    EXPECT_EQ(delegate.requests.size(), 2u);
    for (bool coolingDown : delegate.coolingDownAtRequest)
        EXPECT_FALSE(coolingDown);
}

TEST_F(ZRDefenseBuildingTest, AFireRateOfZeroEndsTheCoolDownOnTheNextFrame)
{
    RecordingBattleDelegate delegate;
    // Level 3 has no statistics, so its fire rate reads as 0 and the timers are due at the next
    // frame, even one of zero length.
    CountingDefence* defence = initialised(CountingDefence::make(ZR_BUILDING_CANNON), "cannon", 3);
    defence->setBattleDelegate(&delegate);
    defence->attack(troop());
    step(0.0f);
    EXPECT_FALSE(defence->getIsCoolDown());
    EXPECT_EQ(delegate.requests.size(), 1u);
}

TEST_F(ZRDefenseBuildingTest, DestroyedOrClearedUpDefencesAskForNothingMore)
{
    for (bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "destory" : "clearUp");
        RecordingBattleDelegate delegate;
        CountingDefence* defence = countingCannon();
        defence->setBattleDelegate(&delegate);
        defence->attack(troop());
        if (destroyed)
            defence->destory();
        else
            defence->clearUp();
        step(2.0f);
        // The extra frame covers the repeat run that an uncancelled timer makes, so a request that
        // was merely delayed would still be caught.
        step(0.0f);
        EXPECT_TRUE(delegate.requests.empty());
    }
}

TEST_F(ZRDefenseBuildingTest, StopAttackCancelsOnlyTheRequest)
{
    RecordingBattleDelegate delegate;
    CountingDefence* defence = countingCannon();
    defence->setBattleDelegate(&delegate);
    defence->attack(troop());
    // The end of the cool-down and the request run on separate timers. Cancelling both would leave
    // the defence marked as cooling down, and it would then refuse every later attack.
    defence->stopAttack();
    step(1.5f);
    EXPECT_TRUE(delegate.requests.empty());
    EXPECT_FALSE(defence->getIsCoolDown());
}

TEST_F(ZRDefenseBuildingTest, ALandedShotIsResolvedByTheDelegateOnlyWhenThereIsOne)
{
    CountingDefence* defence = countingCannon();
    // Without a delegate a landing shot has nobody to report to, and the call must simply return.
    defence->onShotDone();

    RecordingBattleDelegate delegate;
    defence->setBattleDelegate(&delegate);
    defence->onShotDone();
    ASSERT_EQ(delegate.hits.size(), 1u);
    EXPECT_EQ(delegate.hits[0], defence);
}

TEST_F(ZRDefenseBuildingTest, TheMortarsShellLandsAndTheHitIsResolved)
{
    ZRMapScene* scene = makeScene(ZR_MAP_SCENE_STATE_RAID);
    eng::Director::getInstance()->runWithScene(scene);
    // One empty frame lets the director take up the scene before anything is added to it.
    step(0);
    ZRMotar* defence = mortar();
    defence->setCoordinate(ZRMapCoordinate(10, 10));
    scene->addMapObject(defence);
    ZRMapObject* target = troop();
    scene->addMapObjectInCoordinate(target, ZRMapCoordinate(16, 10));
    // This follows the add, so the hit point is taken from the place the target has on the map and
    // not from the position troop() gave it.
    target->setHitPointValue(target->getPosition());
    RecordingBattleDelegate delegate;
    defence->setBattleDelegate(&delegate);

    defence->attack(target);
    // About a second of flight over six tiles.
    for (int frame = 0; frame < 180 && delegate.hits.empty(); ++frame)
        step(1.0f / 60);
    ASSERT_EQ(delegate.hits.size(), 1u);
    EXPECT_EQ(delegate.hits[0], defence);
}

TEST_F(ZRDefenseBuildingTest, TheCannonsFlashStandsByTheFacingOfTheShot)
{
    struct Case {
        eng::Point towards;
        bool onGround;
        eng::Point at; // shot offset of the facing (2 i, 4 i) halved, plus the table's offsets
    };
    // Facings count clockwise from up in steps of 45 degrees. Facing 2 gives (2, 4), half of its
    // shot offset (4, 8); with the anchor (50, 28) and the table's (18, 22) the flash stands at
    // (70, 54). The two upward facings put it on the ground node, the others on the body.
    const Case cases[] = {
        {eng::Point(0, 100), true, eng::Point(0 + 50 + 13, 0 + 28 + 30)},   // up, facing 0
        {eng::Point(100, 0), false, eng::Point(2 + 50 + 18, 4 + 28 + 22)},  // right, facing 2
        {eng::Point(0, -100), false, eng::Point(4 + 50 + 13, 8 + 28 + 22)}, // down, facing 4
        {eng::Point(-100, 100), true, eng::Point(7 + 50 + 12, 14 + 28 + 30)}, // up-left, facing 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.towards.toString());
        ZRCannon* defence = cannon(1);
        // The defence stands away from the origin, so the facing has to be worked out from the
        // difference of the two points and not from the target alone.
        defence->setPosition(eng::Point(500, 400));
        defence->playAttackAction(defence->getPosition() + c.towards);
        const eng::Node* parent = c.onGround ? defence->getGroundNode() : defence->getBodyNode();
        const eng::Node* elsewhere = c.onGround ? defence->getBodyNode() : defence->getGroundNode();
        const eng::Node* flash = parent->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(elsewhere->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH), nullptr);
        EXPECT_EQ(flash->getAnchorPoint(), eng::Point(0.5f, 1.0f));
        EXPECT_FLOAT_EQ(flash->getPosition().x, c.at.x);
        EXPECT_FLOAT_EQ(flash->getPosition().y, c.at.y);
        EXPECT_EQ(flash->numberOfRunningActions(), 1u);

        // The cannon takes its flash away when the attack stops, so a new facing can use the other
        // parent without leaving an old flash behind.
        defence->stopAttack();
        EXPECT_EQ(parent->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH), nullptr);
    }
}

TEST_F(ZRDefenseBuildingTest, TheMortarReplaysOneFlashOnItsBody)
{
    ZRMotar* defence = mortar();
    defence->playAttackAction(eng::Point(0, 0));
    // The second shot has to reuse the node, or flashes would pile up on the body with every
    // shell.
    defence->playAttackAction(eng::Point(0, 0));
    const eng::Node* body = defence->getBodyNode();
    ASSERT_EQ(body->getChildrenCount(), 1u);
    const eng::Node* flash = body->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getAnchorPoint(), eng::Point(0.5f, 0.0f));
    // The place is fixed at (53, 30), half the body width plus 3 and a constant height.
    EXPECT_EQ(flash->getPosition(), eng::Point(kBodyWidth * 0.5f + 3, 30));
    // Unlike the cannon's, this flash stays on the body after the attack stops, as the same node.
    defence->stopAttack();
    EXPECT_EQ(body->getChildByTag(ZR_DEFENSE_CHILD_TAG_ATTACK_FLASH), flash);
}

TEST_F(ZRDefenseBuildingTest, DefendTechnologyGivesTheKindsHitPointsAndFollowsItsTag)
{
    setDefendLevel(1);
    ZRCannon* defence = cannon(1);
    defence->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(defence->getTechHp(), 120);
    EXPECT_EQ(defence->getMaxTechHp(), 120);

    setDefendLevel(2);
    // Nothing is called on the cannon here. It must be listening for this exact string, so the
    // poster and the listener have to keep the same spelling.
    eng::NotificationCenter::getInstance().postNotification("NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED");
    EXPECT_EQ(defence->getTechHp(), 200);
    EXPECT_EQ(defence->getMaxTechHp(), 200);

    // Without an effect only the current part goes.
    setDefendLevel(0);
    defence->updateTechnology();
    EXPECT_EQ(defence->getTechHp(), 0);
    EXPECT_EQ(defence->getMaxTechHp(), 200);
}

TEST_F(ZRDefenseBuildingTest, TechnologyHitPointsMissingOrNegativeInTheEffectAreZero)
{
    setDefendLevel(1);
    ZRDefenseBuilding* archerTower = initialised(ZRArcherTower::createArcherTower(), "archer_tower", 1);
    for (ZRDefenseBuilding* defence : {static_cast<ZRDefenseBuilding*>(mortar()), archerTower}) {
        // The 33 shows that reload really writes 0. Here the level has an effect whose hit points
        // are missing or negative; with no effect at all the maximum would have been left as it
        // was.
        defence->setMaxTechHp(33);
        defence->reload(ZR_MAP_SCENE_STATE_HOME);
        EXPECT_EQ(defence->getTechHp(), 0);
        EXPECT_EQ(defence->getMaxTechHp(), 0);
    }
}

TEST_F(ZRDefenseBuildingTest, TheMenuAnswersInformationAndUpgradeToo)
{
    ZRCannon* defence = cannon(1);
    // The return value tells whether the defence handled the item. The second loop holds the types
    // it must leave unanswered.
    for (ZR_BUILDING_MENU_TYPE type : {ZR_BUILDING_MENU_INFO, ZR_BUILDING_MENU_UPGRADE, ZR_BUILDING_MENU_CANCEL,
                                       ZR_BUILDING_MENU_QUICK_FINISH})
        EXPECT_TRUE(defence->onMenuItemSelected(type)) << type;
    for (ZR_BUILDING_MENU_TYPE type : {ZR_BUILDING_MENU_REMOVE, ZR_BUILDING_MENU_SELL, ZR_BUILDING_MENU_CONVERT})
        EXPECT_FALSE(defence->onMenuItemSelected(type)) << type;
}

} // namespace
