#include <gtest/gtest.h>

#include <vector>

#include "Data/ZRTypes.h"
#include "Map/ZRMapObject.h"
#include "Map/ZRTileObjectLists.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"

namespace {

class ZRTileObjectListsTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::current().drain(); }

    // Files one new unit on each tile, in the order given.
    void fileOnePerTile(const std::vector<ZRMapCoordinate>& tiles)
    {
        for (const ZRMapCoordinate& tile : tiles) {
            units_.emplace_back(new ZRMapObject());
            units_.back()->release();  // the vector's reference is the one left
            units_.back()->setTypeCode(ZR_NPC_INFANTRY);
            units_.back()->setCoordinate(tile);
            lists_.findOrAdd(tile)->addObject(units_.back().get());
        }
    }

    std::vector<ZRMapCoordinate> walkedTiles() const
    {
        std::vector<ZRMapCoordinate> tiles;
        lists_.forEachObject([&tiles](ZRMapObject* unit) { tiles.push_back(unit->getCoordinate()); });
        return tiles;
    }

    // Small enough that tiles in the tests fall both on the grid and off it.
    ZRTileObjectLists lists_{ZRMapAreaSize(30, 30)};
    std::vector<eng::RetainPtr<ZRMapObject>> units_;
};

TEST_F(ZRTileObjectListsTest, TilesAreWalkedInFilingOrderAndARefiledTileComesLast)
{
    const ZRMapCoordinate a(5, 5), b(-1, 0), c(0, -1), d(-1, -1), e(0, 0), f(30, 29);
    fileOnePerTile({a, b, c, d, e, f});
    EXPECT_EQ(lists_.findOrAdd(b), lists_.find(b));
    EXPECT_EQ(lists_.find(ZRMapCoordinate(6, 6)), nullptr);
    // Tiles off the grid with the same numbers in other places are lists of their own.
    for (const ZRMapCoordinate& tile : {a, b, c, d, e, f})
        ASSERT_EQ(lists_.find(tile)->count(), 1u);

    lists_.remove(b);
    lists_.remove(e);
    lists_.remove(ZRMapCoordinate(9, 9));  // no list: nothing happens
    EXPECT_EQ(lists_.find(b), nullptr);
    EXPECT_EQ(lists_.find(e), nullptr);
    EXPECT_EQ(walkedTiles(), (std::vector<ZRMapCoordinate>{a, c, d, f}));

    fileOnePerTile({e, b});
    EXPECT_EQ(walkedTiles(), (std::vector<ZRMapCoordinate>{a, c, d, f, e, b}));
}

TEST_F(ZRTileObjectListsTest, RemovingATileReleasesItsList)
{
    fileOnePerTile({ZRMapCoordinate(2, 3)});
    eng::AutoreleasePool::current().drain();  // the lists hold the only reference to the list
    const unsigned held = units_[0]->referenceCount();
    lists_.remove(ZRMapCoordinate(2, 3));
    EXPECT_EQ(units_[0]->referenceCount(), held - 1);
}

// Enough removals to squeeze the holes out: the rest keep their order and their lists.
TEST_F(ZRTileObjectListsTest, SqueezingOutRemovedTilesKeepsOrderAndLookUps)
{
    std::vector<ZRMapCoordinate> tiles;
    for (int i = 0; i < 40; ++i)
        tiles.emplace_back(i - 10, i);  // off the grid, on it, then off it again
    fileOnePerTile(tiles);
    std::vector<ZRMapCoordinate> kept;
    for (int i = 0; i < 40; ++i) {
        if (i % 4 == 1)
            kept.push_back(tiles[i]);
        else
            lists_.remove(tiles[i]);
    }
    EXPECT_EQ(walkedTiles(), kept);
    for (const ZRMapCoordinate& tile : kept) {
        const eng::Array* list = lists_.find(tile);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1u);
        EXPECT_EQ(static_cast<ZRMapObject*>(list->objectAtIndex(0))->getCoordinate(), tile);
    }
    fileOnePerTile({tiles[0]});
    kept.push_back(tiles[0]);
    EXPECT_EQ(walkedTiles(), kept);
}

}  // namespace
