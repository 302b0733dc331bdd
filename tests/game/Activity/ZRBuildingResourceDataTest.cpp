/*
 * Checks how a building's loot is paid out hit by hit as its hit points fall. Each test creates a
 * data object with hit points, gold, elixir and a lootable share, feeds it damage through rob and
 * reads the amounts from the two reference arguments. The rule under test is that the rounded-down
 * payouts still add up exactly to the lootable totals, because the destroying hit pays whatever is
 * left.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Activity/ZRBuildingResourceData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"

namespace {

struct LootCase {
    const char* name;
    int hitPoints;
    int gold;
    int elixir;
    float ratio;
    std::vector<int> hits;
    std::vector<int> goldOfHits;
    std::vector<int> elixirOfHits;
};

// -1 stands for an amount the hit left unwritten.
constexpr int kUntouched = -1;

TEST(ZRBuildingResourceDataTest, HitsTakeLootByDamageAndTheDestroyingHitTakesTheRest)
{
    // In the quarter case the lootable gold is 250: 100 damage pays 250 * 100 / 900 = 27, 333 pays
    // 92, and the last 467 pays the remaining 131. A resource with nothing lootable stays
    // unwritten while the building stands and as it falls; a hit after that writes 0 to both.
    const std::vector<LootCase> cases = {
        {"even shares, the last hit clamped", 1000, 400, 0, 1.0f, {250, 250, 250, 600, 100},
         {100, 100, 100, 100, 0}, {kUntouched, kUntouched, kUntouched, kUntouched, 0}},
        {"shares below one", 1000, 10, 0, 1.0f, {30, 30, 30, 2000}, {0, 0, 0, 10},
         {kUntouched, kUntouched, kUntouched, kUntouched}},
        {"a quarter of both", 900, 1000, 3001, 0.25f, {100, 333, 467}, {27, 92, 131}, {83, 277, 390}},
        {"one hit for all", 500, 77, 33, 0.5f, {500}, {38}, {16}},
        {"nothing to take", 500, 0, 0, 0.5f, {200, 300, 10}, {kUntouched, kUntouched, 0},
         {kUntouched, kUntouched, 0}},
    };
    for (const LootCase& each : cases) {
        eng::RetainPtr<ZRBuildingResourceData> data(
            ZRBuildingResourceData::create(7, each.ratio, each.hitPoints, each.gold, each.elixir));
        std::vector<int> golds;
        std::vector<int> elixirs;
        for (int damage : each.hits) {
            int gold = kUntouched;
            int elixir = kUntouched;
            EXPECT_TRUE(data->rob(damage, gold, elixir));
            golds.push_back(gold);
            elixirs.push_back(elixir);
        }
        EXPECT_EQ(golds, each.goldOfHits) << each.name;
        EXPECT_EQ(elixirs, each.elixirOfHits) << each.name;
        EXPECT_EQ(data->getGoldTaken(), data->getLootableGold()) << each.name;
        EXPECT_EQ(data->getElixirTaken(), data->getLootableElixir()) << each.name;
        EXPECT_EQ(data->getHitPointsLeft(), 0) << each.name;
    }
    eng::AutoreleasePool::current().drain();
}

TEST(ZRBuildingResourceDataTest, TheLootableShareIsTruncatedAndTheHitsSumToItExactly)
{
    // 0.3 of 9999 is 2999.7 and 0.3 of 4321 is 1296.3; both lose their fraction.
    eng::RetainPtr<ZRBuildingResourceData> data(ZRBuildingResourceData::create(3, 0.3f, 1237, 9999, 4321));
    EXPECT_EQ(data->getLootableGold(), 2999);
    EXPECT_EQ(data->getLootableElixir(), 1296);
    int goldSum = 0;
    int elixirSum = 0;
    // Damage runs 7, 20, 33 and so on. Thirteen hits make 1105, so the fourteenth, 176, is cut to
    // the 132 points left. The loop ends only because rob lowers the hit points.
    for (int damage = 7; data->getHitPointsLeft() > 0; damage += 13) {
        int gold = 0;
        int elixir = 0;
        data->rob(damage, gold, elixir);
        goldSum += gold;
        elixirSum += elixir;
    }
    EXPECT_EQ(goldSum, 2999);
    EXPECT_EQ(elixirSum, 1296);
    eng::AutoreleasePool::current().drain();
}

}  // namespace
