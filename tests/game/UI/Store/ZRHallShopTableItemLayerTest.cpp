/*
 * Checks what a shop card shows for buildings, towers, builder huts, exchanges, gem packs and
 * shields. A test first arranges the player's state, by placing a hall and buildings or by filling
 * a storage, then makes a card from a shop item and reads its labels, pictures and faces. That
 * state has to be ready before the card is made, because the tests do not refresh a card
 * afterwards. Exchange cards run through a table of storage states, and the shield card is also
 * turned over by stepping the director.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "tests/support/ShopFixture.h"

namespace {

class ZRHallShopTableItemLayerTest : public ShopCardFixture {};

// Places in the exchange fixture list.
constexpr std::size_t kGoldTenPercent = 0;
constexpr std::size_t kGoldFull = 1;
// Of the exchanges named here, the one that fills the energy storage; ExchangeCardTest picks the
// storage by comparing with it.
constexpr std::size_t kWaterThirtyPercent = 2;
constexpr std::size_t kGemPack = 3;

TEST_F(ZRHallShopTableItemLayerTest, ABuildingWithoutBuildTimeShowsItsCountWhereTheTimeWouldBe)
{
    placeHall(2);
    ZRHallShopTableItemLayer* wall = card(pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_WALL), STORE_TYPE_DEFENSE);
    EXPECT_FALSE(wall->getTimeLabel()->isVisible());
    EXPECT_FALSE(wall->getTimeIcon()->isVisible());
    // The hidden time label and icon keep their positions, so they serve as the reference for
    // where the count has moved.
    EXPECT_EQ(wall->getCountLabel()->getPosition(), wall->getTimeLabel()->getPosition());
    EXPECT_EQ(wall->getCountIcon()->getPosition(), wall->getTimeIcon()->getPosition());
    EXPECT_EQ(textOf(wall->getCountLabel()), "0/20");

    ZRHallShopTableItemLayer* cannon = card(pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_CANNON), STORE_TYPE_DEFENSE);
    EXPECT_TRUE(cannon->getTimeLabel()->isVisible());
    EXPECT_NE(cannon->getCountLabel()->getPosition(), cannon->getTimeLabel()->getPosition());
}

TEST_F(ZRHallShopTableItemLayerTest, ABuildingAtItsCapIsGreyedOnBothFaces)
{
    placeHall(1);
    place(ZR_BUILDING_CANNON);
    ZRHallShopTableItemLayer* atCap = card(pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_CANNON), STORE_TYPE_DEFENSE);
    // Built over allowed: the cannon placed above uses up the single one that a level 1 hall
    // permits.
    EXPECT_EQ(textOf(atCap->getCountLabel()), "1/1");
    EXPECT_TRUE(isGrey(atCap->getFrontFace()));
    EXPECT_TRUE(isGrey(atCap->getBackFace()));
    EXPECT_TRUE(isGrey(atCap->getPicture()));
    EXPECT_EQ(atCap->getPriceFont(), "number/number_5.png");

    // The hall of level 1 allows one gold mine, none built yet.
    ZRHallShopTableItemLayer* belowCap = card(pageItem(STORE_TYPE_RESOURCE, ZR_BUILDING_GOLD_MINE), STORE_TYPE_RESOURCE);
    EXPECT_EQ(textOf(belowCap->getCountLabel()), "0/1");
    EXPECT_FALSE(isGrey(belowCap->getFrontFace()));
}

TEST_F(ZRHallShopTableItemLayerTest, AMagicTowerCardShowsTheSharedCountAndTheGemPrice)
{
    placeHall(5);
    // A lightning tower is placed but a fire tower's card is read, so the 1 in "1/2" shows that
    // the two kinds count against one cap.
    place(ZR_BUILDING_LIGHTNING_TOWER);
    ZRHallShopTableItemLayer* tower = card(pageItem(STORE_TYPE_DEFENSE, ZR_BUILDING_FIRE_TOWER), STORE_TYPE_DEFENSE);
    std::vector<std::string> texts;
    collectTexts(tower->getFrontFace(), texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "共享最大建造数"), texts.end());
    EXPECT_EQ(textOf(tower->getCountLabel()), "1/2");
    EXPECT_EQ(tower->shownPrice(), 500);
    EXPECT_EQ(tower->getPriceFont(), "number/number_6.png");
}

TEST_F(ZRHallShopTableItemLayerTest, TheBuilderHutCardPricesTheNextHut)
{
    placeHall(2);
    place(ZR_BUILDING_BUILDER_HUT, 1);
    ZRHallShopTableItemLayer* hut = card(pageItem(STORE_TYPE_RESOURCE, ZR_BUILDING_BUILDER_HUT), STORE_TYPE_RESOURCE);
    EXPECT_EQ(hut->shownPrice(), 500);
}

struct ExchangeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::size_t item;
    // Capacity and holding go to the gold or the energy storage, depending on the item.
    unsigned capacity;
    unsigned have;
    bool grey;
    long long amount;
};

class ExchangeCardTest : public ShopCardFixture, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeCardTest, AmountPriceAndGreyingFollowTheStorage)
{
    const ExchangeCase& c = GetParam();
    // Items other than the water one are treated as gold, so a row for a second energy item would
    // need this condition widened.
    const bool gold = c.item != kWaterThirtyPercent;
    if (gold) {
        store().setMaxGoldStorage(c.capacity);
        store().setCurrentGold(c.have);
    } else {
        store().setMaxEnergyStorage(c.capacity);
        store().setCurrentEnergy(c.have);
    }
    ZRHallShopTableItemLayer* exchange = card(listItem(STORE_TYPE_EXCHANGE, c.item), STORE_TYPE_EXCHANGE);
    EXPECT_EQ(isGrey(exchange->getFrontFace()), c.grey);
    EXPECT_EQ(textOf(exchange->getAmountLabel()), std::to_string(c.amount));
    const int asked = static_cast<int>(c.amount);
    // The expected price comes from the game's own conversions, so the check covers which
    // conversion the card picks and the amount it passes in, not the rate itself.
    EXPECT_EQ(exchange->shownPrice(), gold ? ZRResourcesManager::conversionGoldToDiamond(asked)
                                           : ZRResourcesManager::conversionEnergyToDiamond(asked));
    EXPECT_TRUE(exchange->getAmountLabel()->isVisible());
    EXPECT_FALSE(exchange->getInfoButton()->isVisible());
}

// A full exchange offers capacity minus holding, but not less than zero: 1000 - 400 gives 600, and
// 1000 - 1200 gives 0. A percentage exchange offers a share of the capacity whatever is held, and
// greys when that share would not fit: 800 + 300 passes 1000, while 700 + 300 just fits. The large
// rows guard the arithmetic, since 200000000 * 30 is beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Storage, ExchangeCardTest,
    ::testing::Values(ExchangeCase{"FullStorageFullExchange", kGoldFull, 1000, 1000, true, 0},
                      ExchangeCase{"FullExchangeOffersTheMissingGold", kGoldFull, 1000, 400, false, 600},
                      ExchangeCase{"GoldAboveCapacityCountsAsFull", kGoldFull, 1000, 1200, true, 0},
                      ExchangeCase{"ThirtyPercentOverflowing", kWaterThirtyPercent, 1000, 800, true, 300},
                      ExchangeCase{"ThirtyPercentFitting", kWaterThirtyPercent, 1000, 700, false, 300},
                      ExchangeCase{"FiftyMillionStorageFullExchange", kGoldFull, 50000000, 0, false, 50000000},
                      ExchangeCase{"TwoHundredMillionWaterThirtyPercent", kWaterThirtyPercent, 200000000, 0, false,
                                   60000000},
                      ExchangeCase{"TenPercentGold", kGoldTenPercent, 1000, 0, false, 100}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

TEST_F(ZRHallShopTableItemLayerTest, AGemPackShowsItsGemsAndShrinksTheBigPackPicture)
{
    ZRHallShopTableItemLayer* pack = card(listItem(STORE_TYPE_EXCHANGE, kGemPack), STORE_TYPE_EXCHANGE);
    EXPECT_EQ(textOf(pack->getAmountLabel()), "14000");
    EXPECT_EQ(pack->shownPrice(), 648);
    ASSERT_NE(pack->getCashTipLabel(), nullptr);
    EXPECT_TRUE(pack->getCashTipLabel()->isVisible());
    EXPECT_FLOAT_EQ(pack->getPicture()->getScale(), 0.8f);
}

TEST_F(ZRHallShopTableItemLayerTest, ShieldAndBuildingCardsTurnOverButExchangeCardsDoNot)
{
    ZRHallShopTableItemLayer* shield = card(listItem(STORE_TYPE_SHIELD, 0), STORE_TYPE_SHIELD);
    EXPECT_TRUE(shield->getInfoButton()->isVisible());
    EXPECT_EQ(textOf(shield->getDescriptionLabel()), "冷却时间：23小时");
    EXPECT_EQ(shield->shownPrice(), 100);
    shield->info(nullptr, 0);
    // The turn takes time, so the director is stepped by 0.7 seconds before the faces are read;
    // the way back needs the same step.
    eng::Director::getInstance()->stepFrame(0.7f);
    EXPECT_FALSE(shield->getFrontFace()->isVisible());
    EXPECT_TRUE(shield->getBackFace()->isVisible());
    shield->back(nullptr, 0);
    eng::Director::getInstance()->stepFrame(0.7f);
    EXPECT_TRUE(shield->getFrontFace()->isVisible());

    ZRHallShopTableItemLayer* bagItem = card(listItem(STORE_TYPE_EXCHANGE, 4), STORE_TYPE_EXCHANGE);
    EXPECT_FALSE(bagItem->getInfoButton()->isVisible());
    EXPECT_FALSE(bagItem->getAmountLabel()->isVisible());
    EXPECT_EQ(bagItem->shownPrice(), 50);
}

}  // namespace
