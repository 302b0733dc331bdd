/*
 * Checks how runes inlaid in a resource store turn into bonuses, and how soldiers, troop
 * configuration and gem prices are derived from the player's state. Runes enter as JSON through
 * setMainRune, which completes them from the item configuration, and the bonus getters then search
 * them in order. Soldiers and the troop configuration cache read the player's own store, while the
 * tests of the getters mostly use the other one. Both stores and the caches live as long as the
 * process, so runes and hall level are cleared after each test.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <climits>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRSoldier.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"

namespace {

// The item configuration of tests/fixtures/store/bag_info_config.plist holds one rune of
// each type, some sharing a type and target, so the first-match rule shows.
class ZRRuneBonusesTest : public testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance().setSearchPaths({std::string(ZR_TEST_FIXTURES) + "/store"});
    }

    // The camp capacity is not cleared here; the test that sets it puts it back itself.
    void TearDown() override
    {
        ZRResourcesManager::getInstance()->setMainRune(nullptr);
        ZRResourcesManager::getOtherInstance()->setMainRune(nullptr);
        ZRResourcesManager::getInstance()->setHallLevel(0);
        // Empties the pool of objects handed out during the test. The soldiers made with create
        // are not deleted by hand.
        eng::AutoreleasePool::current().drain();
    }

    // Sets the runes of a store from JSON text.
    static void inlay(ZRResourcesManager* store, const char* runesJson)
    {
        json_error_t error;
        json_t* runes = json_loads(runesJson, 0, &error);
        // ASSERT leaves only this helper, not the calling test, which would go on with the runes
        // the store had before.
        ASSERT_NE(runes, nullptr) << error.text;
        store->setMainRune(runes);
        json_decref(runes);
    }
};

enum class Bonus { Camp, HitPoints, Speed, TroopAttack, Range, DefenceAttack };

// Lets one table cover all bonus kinds. The target is a troop kind or a building type depending on
// the bonus; Camp ignores both target and level, Speed and Range ignore the level.
int bonusOf(const ZRResourcesManager* store, Bonus bonus, int target, int level)
{
    switch (bonus) {
    case Bonus::Camp: return store->getArmyCampsCapacityPlus();
    case Bonus::HitPoints: return store->getHPPlusByRoleType(target, level);
    case Bonus::Speed: return store->getMovementSpeedPlusByRoleType(target);
    case Bonus::TroopAttack: return store->getAttackPlusByRoleType(target, level);
    case Bonus::Range: return store->getAttackRangePlusByBuildingType(target);
    case Bonus::DefenceAttack: return store->getAttackPlusByBuildingType(target, level);
    }
    // Reached only with a value outside the enum. No row expects -1, so that would fail.
    return -1;
}

TEST_F(ZRRuneBonusesTest, FirstMatchingHoleGivesTheBonus)
{
    struct Case {
        const char* runes;
        Bonus bonus;
        int target;
        int level;
        int expected;
    };
    // Holes with an empty or unknown id, and entries that are not objects, are passed over, even
    // if they bring a rune_type of their own. A rune must match in both bonus kind and target:
    // hp_thief does nothing for troop 1. The first match ends the search even if it has no value
    // for the level, so hp_thief followed by hp_thief_2 gives 0 at level 3. camp_no_effect, in
    // contrast, does not stop the search, and the next rune gives 20.
    const Case cases[] = {
        {R"([{"id":"camp_10"}])", Bonus::Camp, 0, 0, 10},
        {R"([{"id":"camp_10"},{"id":"camp_20"}])", Bonus::Camp, 0, 0, 10},
        {R"([{"id":"","rune_type":1},{"id":"camp_20"}])", Bonus::Camp, 0, 0, 20},
        {R"([{"id":"","rune_type":1}])", Bonus::Camp, 0, 0, 0},
        {R"([{"id":"camp_no_effect"},{"id":"camp_20"}])", Bonus::Camp, 0, 0, 20},
        {R"([{"id":"missing","rune_type":1},{"id":"camp_20"}])", Bonus::Camp, 0, 0, 20},
        {R"([{"id":"camp_text"}])", Bonus::Camp, 0, 0, 15},
        {R"([5,"camp_10",{"id":7,"rune_type":1},{"id":"camp_10"}])", Bonus::Camp, 0, 0, 10},
        {R"([])", Bonus::Camp, 0, 0, 0},
        {R"([{"id":"hp_thief"}])", Bonus::HitPoints, 1, 1, 0},
        {R"([{"id":"hp_thief"}])", Bonus::HitPoints, 3, 1, 30},
        {R"([{"id":"hp_thief"}])", Bonus::HitPoints, 3, 2, 45},
        {R"([{"id":"hp_thief"},{"id":"hp_thief_2"}])", Bonus::HitPoints, 3, 3, 0},
        {R"([{"id":"hp_thief"},{"id":"hp_infantry"}])", Bonus::HitPoints, 1, 1, 5},
        {R"([{"id":"speed_musketeer"}])", Bonus::Speed, 2, 0, 4},
        {R"([{"id":"speed_musketeer"}])", Bonus::Speed, 1, 0, 0},
        {R"([{"id":"speed_musketeer"},{"id":"speed_infantry"}])", Bonus::Speed, 1, 0, 2},
        {R"([{"id":"attack_infantry"}])", Bonus::TroopAttack, 1, 2, 9},
        {R"([{"id":"attack_infantry"}])", Bonus::TroopAttack, 3, 1, 0},
        {R"([{"id":"attack_infantry"}])", Bonus::HitPoints, 1, 1, 0},
        {R"([{"id":"range_cannon"}])", Bonus::Range, 0x10801, 0, 2},
        {R"([{"id":"range_cannon"}])", Bonus::Range, 0x10802, 0, 0},
        {R"([{"id":"range_cannon"}])", Bonus::Range, 0x14001, 0, 0},
        {R"([{"id":"defense_mortar"}])", Bonus::DefenceAttack, 0x10802, 3, 12},
        {R"([{"id":"defense_mortar"}])", Bonus::DefenceAttack, 0x10802, 2, 0},
        {R"([{"id":"defense_mortar"}])", Bonus::DefenceAttack, 0x10801, 3, 0},
    };
    ZRResourcesManager* store = ZRResourcesManager::getOtherInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runes << " bonus " << static_cast<int>(c.bonus) << " target "
                                        << c.target << " level " << c.level);
        // Replaces the runes of the previous row completely, so the rows do not depend on each
        // other.
        inlay(store, c.runes);
        EXPECT_EQ(bonusOf(store, c.bonus, c.target, c.level), c.expected);
    }
}

TEST_F(ZRRuneBonusesTest, NoRunesGiveNoBonus)
{
    ZRResourcesManager* store = ZRResourcesManager::getOtherInstance();
    inlay(store, R"([{"id":"camp_10"},{"id":"hp_infantry"},{"id":"range_cannon"}])");
    // Setting null must remove the runes set just before, and the getters must cope with a store
    // that has none.
    store->setMainRune(nullptr);
    EXPECT_EQ(store->getArmyCampsCapacityPlus(), 0);
    EXPECT_EQ(store->getHPPlusByRoleType(1, 1), 0);
    EXPECT_EQ(store->getAttackRangePlusByBuildingType(0x10801), 0);
}

TEST_F(ZRRuneBonusesTest, EachStoreReadsItsOwnRunes)
{
    inlay(ZRResourcesManager::getInstance(), R"([{"id":"camp_10"}])");
    inlay(ZRResourcesManager::getOtherInstance(), R"([{"id":"camp_20"}])");
    EXPECT_EQ(ZRResourcesManager::getInstance()->getArmyCampsCapacityPlus(), 10);
    EXPECT_EQ(ZRResourcesManager::getOtherInstance()->getArmyCampsCapacityPlus(), 20);
}

TEST_F(ZRRuneBonusesTest, SetRunesAreCompletedFromTheItemConfiguration)
{
    ZRResourcesManager* store = ZRResourcesManager::getOtherInstance();
    // The values sent along, rune_type 6 and level 9, are overwritten by the configured 1 and 1.
    // Entries whose id is empty or not configured stay as they are. An item that is no rune is
    // completed too, with rune_type 0.
    inlay(store, R"([{"id":"camp_10","rune_type":6,"level":9},{"id":""},{"id":"missing"},{"id":"potion"}])");
    // Sorted keys make the text independent of the order in which the fields were added.
    char* records = json_dumps(store->getMainRune(), JSON_SORT_KEYS | JSON_COMPACT);
    EXPECT_STREQ(records,
                 R"([{"id":"camp_10","level":1,"name":"营地符文","next_level_pid":"camp_20","rune_type":1,"type":"rune"},)"
                 R"({"id":""},{"id":"missing"},)"
                 R"({"id":"potion","level":0,"name":"药水","next_level_pid":"","rune_type":0,"type":"item"}])");
    free(records);
}

TEST_F(ZRRuneBonusesTest, StoreKeepsItsOwnCopyOfTheRunes)
{
    json_t* runes = json_loads(R"([{"id":"camp_10"}])", 0, nullptr);
    ZRResourcesManager* store = ZRResourcesManager::getOtherInstance();
    store->setMainRune(runes);
    // Changes the caller's array after it was handed over. A store that merely shared it would now
    // report 20. The call takes over the reference to the new string, so only the array is
    // released below.
    json_object_set_new(json_array_get(runes, 0), "id", json_string("camp_20"));
    json_decref(runes);
    EXPECT_EQ(store->getArmyCampsCapacityPlus(), 10);
}

TEST_F(ZRRuneBonusesTest, CampCapacityIncludesTheRuneBonus)
{
    ZRResourcesManager* store = ZRResourcesManager::getOtherInstance();
    store->setArmyCampsCapacity(40);
    inlay(store, R"([{"id":"camp_20"}])");
    // The getter adds the bonus to the value that was set: 40 + 20. Code that writes the result
    // back would count the bonus twice.
    EXPECT_EQ(store->getArmyCampsCapacity(), 60);
    store->setArmyCampsCapacity(0);
}

TEST_F(ZRRuneBonusesTest, SoldiersCarryThePlayersRuneBonuses)
{
    inlay(ZRResourcesManager::getInstance(), R"([{"id":"attack_infantry"},{"id":"hp_infantry"},{"id":"speed_infantry"}])");
    // If soldiers read this store, the thief at level 1 would get the 30 hit points of hp_thief.
    // The 0 expected below shows that they read the player's own.
    inlay(ZRResourcesManager::getOtherInstance(), R"([{"id":"hp_thief"}])");
    struct Case {
        ZR_ROLE_TYPE kind;
        int level;
        int attack;
        int hitPoints;
        int speed;
    };
    // Attack and hit points depend on the level: at level 2 the attack bonus rises from 7 to 9,
    // while hp_infantry has nothing to give. The speed bonus is 2 at both levels.
    const Case cases[] = {{ZR_ROLE_INFANTRY, 1, 7, 5, 2}, {ZR_ROLE_INFANTRY, 2, 9, 0, 2}, {ZR_ROLE_THIEF, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        ZRSoldier* soldier = ZRSoldier::create(c.kind, c.level, 3);
        ASSERT_NE(soldier, nullptr);
        EXPECT_EQ(soldier->getRoleType(), c.kind);
        EXPECT_EQ(soldier->getLevel(), c.level);
        EXPECT_EQ(soldier->getAttackTechnology(), 3);
        EXPECT_EQ(soldier->getPlusAttackByRune(), c.attack);
        EXPECT_EQ(soldier->getRuneHitPoints(), c.hitPoints);
        EXPECT_EQ(soldier->getMovementSpeedPlus(), c.speed);
    }
}

// Space is counted per soldier; init multiplies it by the troop count, so two heavy infantry take
// 10. A kind without configuration takes 0 instead of failing.
TEST_F(ZRRuneBonusesTest, HousingSpaceComesFromTheTroopConfiguration)
{
    EXPECT_EQ(ZRResourcesManager::getSoldierHousingSpace(ZR_ROLE_INFANTRY, 1), 1);
    EXPECT_EQ(ZRResourcesManager::getSoldierHousingSpace(ZR_ROLE_HEAVY_INFANTRY, 2), 5);
    EXPECT_EQ(ZRResourcesManager::getSoldierHousingSpace(ZR_ROLE_DRAGON, 1), 20);
    // No configuration file for this kind.
    EXPECT_EQ(ZRResourcesManager::getSoldierHousingSpace(ZR_ROLE_GUNNER, 1), 0);
}

TEST_F(ZRRuneBonusesTest, TroopConfigurationIsCachedPerSpeedBonus)
{
    ZRRoleConfigCache* cache = ZRRoleConfigCache::getInstance();
    eng::Dictionary* plain = cache->getRoleConfigDict(ZR_ROLE_INFANTRY, 1);
    ASSERT_NE(plain, nullptr);
    // Compares pointers, not contents: the second request must return the same object, and another
    // level a different one.
    EXPECT_EQ(cache->getRoleConfigDict(ZR_ROLE_INFANTRY, 1), plain);
    EXPECT_NE(cache->getRoleConfigDict(ZR_ROLE_INFANTRY, 2), plain);

    inlay(ZRResourcesManager::getInstance(), R"([{"id":"speed_infantry"}])");
    eng::Dictionary* faster = cache->getRoleConfigDict(ZR_ROLE_INFANTRY, 1);
    ASSERT_NE(faster, nullptr);
    // The speed bonus is part of what identifies a cached entry, so a changed rune leads to a new
    // dictionary instead of the outdated one.
    EXPECT_NE(faster, plain);
    EXPECT_EQ(faster->valueForKey("name"), "步兵");

    ZRResourcesManager::getInstance()->setMainRune(nullptr);
    // The entry without bonus was kept beside the faster one and is found again, so pointers
    // obtained earlier stay valid when the runes change.
    EXPECT_EQ(cache->getRoleConfigDict(ZR_ROLE_INFANTRY, 1), plain);
}

TEST_F(ZRRuneBonusesTest, ItemConfigurationIsReadOnce)
{
    eng::Dictionary* items = TechnologyConfigCache::getInstance()->getBagConfigDict();
    ASSERT_NE(items, nullptr);
    // The same pointer means that the file was not loaded a second time.
    EXPECT_EQ(TechnologyConfigCache::getInstance()->getBagConfigDict(), items);
    EXPECT_NE(items->dictionaryForKey("camp_10"), nullptr);
}

TEST_F(ZRRuneBonusesTest, GemPriceOfResourcesByHallLevel)
{
    struct Case {
        int hallLevel;
        int amount;
        int gems;
    };
    // The price is one gem plus one for each full step of the amount. At hall level 1 a step is
    // 700, so 699 costs 1, 700 costs 2 and 1400 costs 3; INT_MAX holds 3067833 full steps and
    // costs 3067834. Higher halls have larger steps, 3000 at level 10. Levels 0, 11 and -3 use the
    // step of level 1, and negative amounts cost 1.
    const Case cases[] = {
        {1, 0, 1},       {1, 1, 1},     {1, 699, 1},     {1, 700, 2},      {1, 1399, 2},   {1, 1400, 3},
        {1, -1, 1},      {1, -2100, 1}, {1, INT_MIN, 1}, {9, 10000, 4},    {10, 3000, 2},  {10, 2999, 1},
        {5, 1150, 2},    {5, 1149, 1},  {6, 1500, 2},    {8, 2500, 2},     {0, 1400, 3},   {11, 1400, 3},
        {-3, 700, 2},    {1, INT_MAX, 3067834},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hall " << c.hallLevel << " amount " << c.amount);
        // The conversions are static and take no store, so the hall level has to be set on the
        // player's own.
        ZRResourcesManager::getInstance()->setHallLevel(c.hallLevel);
        EXPECT_EQ(ZRResourcesManager::conversionGoldToDiamond(c.amount), c.gems);
        EXPECT_EQ(ZRResourcesManager::conversionEnergyToDiamond(c.amount), c.gems);
    }
}

TEST_F(ZRRuneBonusesTest, GemPriceOfTime)
{
    struct Case {
        int seconds;
        int gems;
    };
    // The price is at least 1, also for zero and negative times. It grows more slowly as the time
    // gets longer: the first hour costs 20, the second adds 18, and ten hours cost 151 instead of
    // 200. Even INT_MAX seconds come to no more than 600.
    const Case cases[] = {
        {0, 1},      {60, 1},       {180, 1},       {600, 4},      {3600, 20}, {7200, 38},
        {36000, 151}, {86400, 267}, {INT_MAX, 600}, {-1, 1},       {-108000, 1}, {INT_MIN, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZRResourcesManager::conversionTimeToDiamond(c.seconds), c.gems) << c.seconds << " s";
}

} // namespace
