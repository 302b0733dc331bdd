/*
 * Checks the shop's lookups: what each page lists, how many of a kind the town hall allows, how
 * many stand, and what the next one costs. Items are config dictionaries tagged with a numeric
 * type; a test takes one from a page and hands it to the static getters. The getters are given no
 * hall or scene, so the hall and buildings have to be placed before they are asked. Two
 * parameterised suites cover the cap and the price ladder that three tower kinds share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ShopFixture.h"

namespace {

class ZRHallShopDataManagerTest : public ShopFixture {};

// A null list gives an empty vector, so a missing page shows up as a failed comparison and not as
// a crash.
std::vector<int> typesOf(eng::Array* items)
{
    std::vector<int> types;
    for (std::size_t i = 0; items && i < items->count(); ++i)
        types.push_back(ZRHallShopDataManager::itemType(dynamic_cast<eng::Dictionary*>(items->objectAtIndex(i))));
    return types;
}

TEST_F(ZRHallShopDataManagerTest, DefencePageListsElevenItemsWithoutTheCodeThatHasNoConfiguration)
{
    const std::vector<int> expected = {0x10106, 0x10801, 0x10802, 0x10803, 0x10804, 0x11001,
                                       0x11002, 0x11003, 0x10807, 0x10808, 0x10809};
    EXPECT_EQ(typesOf(ZRHallShopDataManager::getShopDataArray(STORE_TYPE_DEFENSE)), expected);
    // The code table holds 12 types and the page 11 items: a type without a configuration is
    // dropped, not listed as an empty item.
    EXPECT_EQ(getBuildingTypeArrayByStoreType(STORE_TYPE_DEFENSE).count, 12);
}

TEST_F(ZRHallShopDataManagerTest, DecorationPageHoldsIndependentCopiesOfTheSharedEntry)
{
    eng::Array* items = ZRHallShopDataManager::getShopDataArray(STORE_TYPE_DECORATION);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->count(), 11u);
    std::vector<int> expected;
    for (int type = 0x12001; type <= 0x1200B; ++type)
        expected.push_back(type);
    EXPECT_EQ(typesOf(items), expected);

    auto* first = dynamic_cast<eng::Dictionary*>(items->objectAtIndex(0));
    auto* second = dynamic_cast<eng::Dictionary*>(items->objectAtIndex(1));
    // The write goes two dictionaries deep on purpose. A shallow copy would share "property" with
    // the config, and the checks below would read 99 instead of 1.
    first->dictionaryForKey("property")->dictionaryForKey("600")->setObject(eng::String::create("99"), "max");
    eng::Dictionary* shared = ZRMapBuildingFactory::shareBuildingConfig()->dictionaryForKey("decoration");
    EXPECT_EQ(shared->dictionaryForKey("property")->dictionaryForKey("600")->valueForKey("max"), "1");
    EXPECT_EQ(second->dictionaryForKey("property")->dictionaryForKey("600")->valueForKey("max"), "1");
    // Eleven types come from this one entry, so the type tag belongs on the copies; on the shared
    // entry each type would overwrite the one before.
    EXPECT_EQ(shared->objectForKey(ZRHallShopDataManager::kTypeKey), nullptr);
}

TEST_F(ZRHallShopDataManagerTest, ResourcePageTagsTheSharedEntries)
{
    eng::Array* items = ZRHallShopDataManager::getShopDataArray(STORE_TYPE_RESOURCE);
    EXPECT_EQ(typesOf(items), (std::vector<int>{0x10201, 0x10202, 0x10401, 0x10402, 0x10105}));
    // Here each type has its own entry, so the page hands out the config's dictionary itself, tag
    // included. A change made to such an item changes the shared config.
    eng::Dictionary* goldMine = ZRMapBuildingFactory::shareBuildingConfig()->dictionaryForKey("gold_mine");
    EXPECT_EQ(ZRHallShopDataManager::itemType(goldMine), ZR_BUILDING_GOLD_MINE);
    EXPECT_EQ(items->objectAtIndex(0), goldMine);
}

TEST_F(ZRHallShopDataManagerTest, PagesOutsideTheShopHaveNoList)
{
    EXPECT_EQ(ZRHallShopDataManager::getShopDataArray(0), nullptr);
    EXPECT_EQ(ZRHallShopDataManager::getShopDataArray(7), nullptr);
    // These two pages have no building types, yet getShopDataArray does serve them, from list
    // files. A null type list alone does not mean that the page is missing.
    EXPECT_EQ(getBuildingTypeArrayByStoreType(STORE_TYPE_EXCHANGE).types, nullptr);
    EXPECT_EQ(getBuildingTypeArrayByStoreType(STORE_TYPE_SHIELD).count, 0);
}

TEST_F(ZRHallShopDataManagerTest, ExchangeAndShieldPagesReadTheirListFiles)
{
    eng::Array* exchange = ZRHallShopDataManager::getShopDataArray(STORE_TYPE_EXCHANGE);
    eng::Array* shields = ZRHallShopDataManager::getShopDataArray(STORE_TYPE_SHIELD);
    ASSERT_NE(exchange, nullptr);
    ASSERT_NE(shields, nullptr);
    EXPECT_EQ(exchange->count(), 5u);
    EXPECT_EQ(shields->count(), 2u);
    // The first array is still alive here, so a different address means that each call builds a
    // new list.
    EXPECT_NE(exchange, ZRHallShopDataManager::getShopDataArray(STORE_TYPE_EXCHANGE));
}

TEST_F(ZRHallShopDataManagerTest, WithoutATownHallTheHallLevelIsOne)
{
    EXPECT_EQ(ZRHallShopDataManager::getHallCurrentLv(), 1);
    placeHall(6);
    EXPECT_EQ(ZRHallShopDataManager::getHallCurrentLv(), 6);
}

TEST_F(ZRHallShopDataManagerTest, AnEntryWithoutHallLevelNeedsLevelOne)
{
    EXPECT_EQ(ZRHallShopDataManager::getHallRequiredLv(pageItem(STORE_TYPE_ARMY, ZR_BUILDING_BARRACK)), 1);
    EXPECT_EQ(ZRHallShopDataManager::getHallRequiredLv(pageItem(STORE_TYPE_ARMY, ZR_BUILDING_LABORATORY)), 2);
}

TEST_F(ZRHallShopDataManagerTest, TwoBuilderHutsPriceTheNextAtLevelThree)
{
    placeHall(3);
    place(ZR_BUILDING_BUILDER_HUT, 1);
    place(ZR_BUILDING_BUILDER_HUT, 2);
    eng::Dictionary* hut = pageItem(STORE_TYPE_RESOURCE, ZR_BUILDING_BUILDER_HUT);
    const int built = ZRHallShopDataManager::getBuildedCnt(hut);
    EXPECT_EQ(built, 2);
    // The next hut is priced under the level built + 1: two stand, so key "3" is read and gives
    // 1000. getBuildCost gives 0 for the same entry, so the two getters cannot stand in for each
    // other.
    EXPECT_EQ(ZRHallShopDataManager::getBuildCostByLv(hut, std::to_string(built + 1)), 1000);
    EXPECT_EQ(ZRHallShopDataManager::getBuildCost(hut), 0);
}

TEST_F(ZRHallShopDataManagerTest, CapsComeFromTheHallEntryAndAnItemWithoutTypeHasNone)
{
    placeHall(3);
    place(ZR_BUILDING_CANNON);
    eng::Dictionary* cannon = pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_CANNON);
    EXPECT_EQ(ZRHallShopDataManager::getCanBuildMax(cannon), 1);
    EXPECT_EQ(ZRHallShopDataManager::getBuildedCnt(cannon), 1);
    // A hall level whose entry lacks the key gives no cap.
    EXPECT_EQ(ZRHallShopDataManager::getCanBuildMax(pageItem(STORE_TYPE_RESOURCE, ZR_BUILDING_GOLD_MINE)), 0);
    // An item without a type, or no item at all, gives 0 from the getters instead of failing.
    eng::Dictionary* untyped = eng::Dictionary::create();
    EXPECT_EQ(ZRHallShopDataManager::getBuildedCnt(untyped), 0);
    EXPECT_EQ(ZRHallShopDataManager::getCanBuildMax(untyped), 0);
    EXPECT_EQ(ZRHallShopDataManager::getBuildCost(untyped), 0);
    EXPECT_EQ(ZRHallShopDataManager::getBuildTime(nullptr), 0);
}

struct TowerCapCase {
    int hall;
    int cap;
};

class MagicTowerCapTest : public ShopFixture, public ::testing::WithParamInterface<TowerCapCase> {};

TEST_P(MagicTowerCapTest, TheThreeKindsShareOneCapByHallLevel)
{
    placeHall(GetParam().hall);
    for (int type : {ZR_BUILDING_LIGHTNING_TOWER, ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER})
        EXPECT_EQ(ZRHallShopDataManager::getCanBuildMax(pageItem(STORE_TYPE_DEFENSE, type)), GetParam().cap);
}

INSTANTIATE_TEST_SUITE_P(ByHall, MagicTowerCapTest,
                         ::testing::Values(TowerCapCase{4, 0}, TowerCapCase{5, 2}, TowerCapCase{6, 2}, TowerCapCase{7, 4},
                                           TowerCapCase{8, 4}, TowerCapCase{9, 6}, TowerCapCase{10, 6}),
                         [](const ::testing::TestParamInfo<TowerCapCase>& info) {
                             // The suffix becomes part of the test name, where gtest accepts only
                             // letters, digits and underscores and wants each one to be unique.
                             return "Hall" + std::to_string(info.param.hall);
                         });

// One lightning and one fire tower make 2, the cap at hall 6. The blizzard tower reports 2 built
// as well, though none stands, because the count covers all three kinds.
TEST_F(ZRHallShopDataManagerTest, OneLightningAndOneFireTowerReachTheSharedCapAtHallSix)
{
    placeHall(6);
    place(ZR_BUILDING_LIGHTNING_TOWER);
    place(ZR_BUILDING_FIRE_TOWER);
    for (int type : {ZR_BUILDING_LIGHTNING_TOWER, ZR_BUILDING_FIRE_TOWER, ZR_BUILDING_BLIZZARD_TOWER}) {
        eng::Dictionary* item = pageItem(STORE_TYPE_DEFENSE, type);
        EXPECT_EQ(ZRHallShopDataManager::getBuildedCnt(item), ZRHallShopDataManager::getCanBuildMax(item));
    }
}

struct TowerPriceCase {
    const char* name;
    int hall;
    int resourceTowers;
    int gemTowers;
    int kind;
    int price;
};

class MagicTowerPriceTest : public ShopFixture, public ::testing::WithParamInterface<TowerPriceCase> {};

// Half the cap can be bought at the configured price: at hall 9 the cap is 6, so after three such
// towers the next cost 500, 1000 and 2000 gems. At the full cap, as with three of each, the
// configured price is returned again.
TEST_P(MagicTowerPriceTest, TowersBeyondTheResourceOnesCostGems)
{
    const TowerPriceCase& c = GetParam();
    placeHall(c.hall);
    for (int i = 0; i < c.resourceTowers; ++i)
        place(ZR_BUILDING_LIGHTNING_TOWER);
    // The last argument marks a tower as bought with gems, and the number of those picks the step
    // of the ladder. They are fire towers while the price asked is the blizzard tower's, so the
    // ladder is shared between kinds.
    for (int i = 0; i < c.gemTowers; ++i)
        place(ZR_BUILDING_FIRE_TOWER, 1, true);
    eng::Dictionary* tower = pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_BLIZZARD_TOWER);
    EXPECT_EQ(ZRHallShopDataManager::getBuildCostType(tower), c.kind);
    EXPECT_EQ(ZRHallShopDataManager::getBuildCost(tower), c.price);
}

// Hall 7 has a cap of 4 and so two towers at the configured price; with those and one gem tower
// standing, the next is on the second step, 1000. Hall 4 has a cap of 0 and no gem step, whatever
// stands.
INSTANTIATE_TEST_SUITE_P(
    Ladders, MagicTowerPriceTest,
    ::testing::Values(TowerPriceCase{"Hall9TwoTowersConfigured", 9, 2, 0, 0, 10000},
                      TowerPriceCase{"Hall9ThreeTowers500Gems", 9, 3, 0, 100, 500},
                      TowerPriceCase{"Hall9OneGemTower1000Gems", 9, 3, 1, 100, 1000},
                      TowerPriceCase{"Hall9TwoGemTowers2000Gems", 9, 3, 2, 100, 2000},
                      TowerPriceCase{"Hall9ThreeGemTowersConfigured", 9, 3, 3, 0, 10000},
                      TowerPriceCase{"Hall5OneTower500Gems", 5, 1, 0, 100, 500},
                      TowerPriceCase{"Hall5OneOfEachConfigured", 5, 1, 1, 0, 10000},
                      TowerPriceCase{"Hall7TwoTowersOneGem1000Gems", 7, 2, 1, 100, 1000},
                      TowerPriceCase{"Hall4AlwaysConfigured", 4, 3, 0, 0, 10000}),
    [](const ::testing::TestParamInfo<TowerPriceCase>& info) { return std::string(info.param.name); });

}  // namespace
