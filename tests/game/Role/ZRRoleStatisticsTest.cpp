/*
 * Creates soldiers and a civilian straight from the shipped ZRConfig files and checks the numbers
 * they report: base statistics, research damage and rune damage. The fixture opens the asset paths
 * and resets the resource store before each test, then clears the store and the battle record
 * afterwards, because both are singletons that would carry values into the next test. Research can
 * come from three places, the player's store, the battle record and the argument to create, and
 * the tests set them apart to show which one counts.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRCivilian.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/support/TestStage.h"

namespace {

// The four main technologies with the attack line at `attackLevel`.
json_t* technologies(int attackLevel)
{
    // json_pack returns a new reference, so the caller has to release the list with json_decref.
    return json_pack("[{s:i},{s:i},{s:i},{s:i}]", "level", 0, "level", 0, "level", 0, "level", attackLevel);
}

class ZRRoleStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Configurations another suite read from its own fixtures are not these.
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig"});
        store()->reset();
    }
    void TearDown() override
    {
        // The scene pointer is cleared first, so the store does not go through its reset still
        // holding a scene from a test that stopped early on a failed assertion.
        store()->setMapScene(nullptr);
        store()->reset();
        ZRBattleUnitDataSource::getInstance()->resetData();
        TestStage::close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    static void playerAttackResearch(int level)
    {
        json_t* list = technologies(level);
        store()->setMainTech(list);
        json_decref(list);
    }
};

} // namespace

TEST_F(ZRRoleStatisticsTest, ATroopReadsItsKindAndLevelFromTheConfiguration)
{
    ZRSoldier* infantry = ZRSoldier::create(ZR_ROLE_INFANTRY, 1, 0);
    ASSERT_NE(infantry, nullptr);
    EXPECT_EQ(infantry->getTypeCode(), ZR_NPC_INFANTRY);
    EXPECT_EQ(infantry->getHousingSpace(), 1);
    EXPECT_EQ(infantry->getTrainingCost(), 20);
    EXPECT_EQ(infantry->getTrainingTime(), 30);
    EXPECT_EQ(infantry->getmaxHP(), 60);
    EXPECT_EQ(infantry->getDamage(), 10);
    // Speed sets the time for a tile as 10 / speed seconds, so 16 means 0.625 seconds.
    EXPECT_EQ(infantry->getMovementSpeed(), 16);
    // Milliseconds between attacks: 1000 is one attack a second.
    EXPECT_EQ(infantry->getFireRate(), 1000);
    EXPECT_EQ(infantry->getDamageType(), 0);
    EXPECT_EQ(infantry->getTargets(), ZR_NPC_GROUP_GROUND);
    EXPECT_EQ(infantry->getFavoriteTarget(), ZR_MAP_OBJECT_BUILDING);
    EXPECT_TRUE(infantry->getFree());
    EXPECT_EQ(infantry->getMoveListener(), nullptr);

    ZRCivilian* builder = ZRCivilian::create(ZR_ROLE_WORKER);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->getTypeCode(), ZR_NPC_WORKER);
    EXPECT_EQ(builder->getRoleLevel(), 1);
    EXPECT_EQ(builder->getHousingSpace(), 0);
}

TEST_F(ZRRoleStatisticsTest, TheAttackResearchRaisesATroopsDamage)
{
    struct Case {
        int research;
        int damage;
    };
    // Infantry level 1 hits for 10; the research adds its effect for the kind and level.
    const Case cases[] = {{0, 10}, {1, 12}, {3, 16}, {7, 24}};
    // In these rows a research level is worth 2 points: level 3 gives 10 + 3 * 2 = 16 and level 7
    // gives 10 + 7 * 2 = 24.
    for (const Case& c : cases) {
        playerAttackResearch(c.research);
        ZRSoldier* infantry = ZRSoldier::create(ZR_ROLE_INFANTRY, 1, c.research);
        ASSERT_NE(infantry, nullptr);
        EXPECT_EQ(infantry->getDamage(), c.damage) << "research " << c.research;
    }
}

TEST_F(ZRRoleStatisticsTest, ATroopHitsWithTheResearchItsCreatorGivesWhateverTheSceneAndRecordHold)
{
    // The player has research 3 and the battle record's list (a replay's defender) 5; the
    // troop is made with the recorded attacker's 7, in a replay and anywhere else.
    playerAttackResearch(3);
    json_t* defender = technologies(5);
    ZRBattleUnitDataSource::getInstance()->setMainTech(defender);
    json_decref(defender);
    for (ZR_MAP_SCENE_STATE state : {ZR_MAP_SCENE_STATE_REPLAY, ZR_MAP_SCENE_STATE_RAID}) {
        SCOPED_TRACE(static_cast<int>(state));
        eng::RetainPtr<ZRMapScene> scene(ZRMapScene::create());
        scene->setSceneState(state);
        store()->setMapScene(scene.get());
        ZRSoldier* infantry = ZRSoldier::create(ZR_ROLE_INFANTRY, 1, 7);
        ASSERT_NE(infantry, nullptr);
        EXPECT_EQ(infantry->getAttackTechnology(), 7);
        // 24 is the damage for research 7 in the table of the test above; the player's 3 would
        // have given 16.
        EXPECT_EQ(infantry->getDamage(), 24);
        // Done before the RetainPtr releases the scene at the end of the pass, so the store is not
        // left pointing at it.
        store()->setMapScene(nullptr);
    }
    ZRBattleUnitDataSource::getInstance()->resetData();
}

TEST_F(ZRRoleStatisticsTest, ALevelOutsideOneToSevenIsReportedAndStillMade)
{
    // The nearest values on either side of the range. The role keeps the level it was given: it is
    // not moved to 1 or 7.
    for (int level : {0, 8}) {
        ZRSoldier* soldier = ZRSoldier::create(ZR_ROLE_INFANTRY, level, 0);
        ASSERT_NE(soldier, nullptr) << level;
        EXPECT_EQ(soldier->getRoleLevel(), level);
    }
}

TEST_F(ZRRoleStatisticsTest, ASoldiersDamageCarriesItsRuneBonus)
{
    ZRSoldier* infantry = ZRSoldier::create(ZR_ROLE_INFANTRY, 1, 0);
    ASSERT_NE(infantry, nullptr);
    infantry->setPlusAttackByRune(5);
    EXPECT_EQ(infantry->getDamage(), 15);
    // The configured damage alone, as a plain role reads it.
    const ZRRole& role = *infantry;
    // The same object answers 15 as a ZRSoldier and 10 as a ZRRole, so code that holds only a base
    // reference does not see the rune bonus.
    EXPECT_EQ(role.getDamage(), 10);
}
