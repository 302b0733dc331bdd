/*
 * Pins down the small value types and helpers under the map: tile coordinates, sizes and areas,
 * integer clamping, search by pointer, and the table of rows that holds data per tile. Most tests
 * run a table of cases around the borders, such as negative tiles, empty areas, 32-bit limits and
 * null pointers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Map/ZRMapArea.h"
#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapCoordinate.h"
#include "Map/ZRMapHelpers.h"
#include "Map/ZRTileArray.h"

namespace {

TEST(ZRMapCoordinateTest, UsableTileTestAcceptsOnlyNonNegativeTiles)
{
    struct Case {
        ZRMapCoordinate tile;
        bool usable;
    };
    const Case cases[] = {
        {{0, 0}, true}, {{43, 43}, true}, {{-1, -1}, false}, {{-1, 5}, false}, {{5, -1}, false},
    };
    // isMapCoordinateInvalid() returns true for a usable tile, one with both coordinates at zero
    // or above, so `usable` is compared without negation.
    for (const Case& c : cases)
        EXPECT_EQ(c.tile.isMapCoordinateInvalid(), c.usable) << c.tile.x << "," << c.tile.y;
}

TEST(ZRMapCoordinateTest, InvalidMarkerComparesByValue)
{
    // A default coordinate is not the marker. Equality with the marker needs both values at -1:
    // (-1, 0) is unusable as a tile but still differs from it.
    EXPECT_TRUE(ZR_MAP_COORDINATE_INVALID != ZRMapCoordinate());
    EXPECT_TRUE(ZRMapCoordinate(-1, -1) == ZR_MAP_COORDINATE_INVALID);
    EXPECT_FALSE(ZRMapCoordinate(-1, 0) == ZR_MAP_COORDINATE_INVALID);
    EXPECT_TRUE(ZRMapCoordinate(0, -1) != ZR_MAP_COORDINATE_INVALID);
    EXPECT_FALSE(ZR_MAP_COORDINATE_INVALID.isMapCoordinateInvalid());
}

TEST(ZRMapCoordinateTest, SizesAreEqualOnlyWhenBothExtentsAre)
{
    EXPECT_TRUE(ZRMapAreaSize() == ZRMapAreaSize(0, 0));
    EXPECT_TRUE(ZRMapAreaSize(3, 2) == ZRMapAreaSize(3, 2));
    EXPECT_FALSE(ZRMapAreaSize(3, 2) == ZRMapAreaSize(2, 3));
    EXPECT_FALSE(ZRMapAreaSize(3, 2) == ZRMapAreaSize(3, 3));
}

TEST(ZRMapCoordinateTest, AreaContainsExactlyItsTiles)
{
    struct Case {
        ZRMapArea area;
        ZRMapCoordinate tile;
        bool contained;
    };
    // Origin 2 plus extent 40 makes the end 42, which is excluded: tiles 2 to 41 are inside both
    // ways.
    const ZRMapArea buildable(2, 2, 40, 40);
    // In the last case INT32_MIN minus INT32_MAX wraps to 1 in 32 bits, which is below the extent,
    // so a containment test by wrapped subtraction would wrongly accept the tile.
    const Case cases[] = {
        {buildable, {2, 2}, true},
        {buildable, {41, 41}, true},
        {buildable, {42, 41}, false},
        {buildable, {1, 2}, false},
        {ZRMapArea(5, 5, 0, 3), {5, 5}, false},
        {ZRMapArea(5, 5, 3, 0), {5, 5}, false},
        {ZRMapArea(), {0, 0}, false},
        {ZRMapArea(ZRMapCoordinate(7, 8), ZRMapAreaSize(1, 1)), {7, 8}, true},
        // Origins left of or above the grid must not wrap around in unsigned arithmetic.
        {ZRMapArea(-5, -5, 11, 11), {-1, -1}, true},
        {ZRMapArea(-5, -5, 11, 11), {5, 5}, true},
        {ZRMapArea(-5, -5, 11, 11), {6, 0}, false},
        {ZRMapArea(-5, -5, 11, 11), {-6, 0}, false},
        {ZRMapArea(INT32_MAX, 0, UINT32_MAX, 1), {INT32_MIN, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.area.mapAreaContainsCoordinate(c.tile), c.contained)
            << "area " << c.area.coordinate.x << "," << c.area.coordinate.y << " " << c.area.size.w << "x"
            << c.area.size.h << " tile " << c.tile.x << "," << c.tile.y;
    }
}

TEST(ZRMapCoordinateTest, IntegerHelpers)
{
    struct Case {
        int a;
        int b;
        int c;
        int clamped;
    };
    const Case cases[] = {
        {-1, 0, 43, 0}, {44, 0, 43, 43}, {20, 0, 43, 20}, {0, 0, 43, 0}, {43, 0, 43, 43},
        // An empty range answers with its lower bound.
        {5, 10, 3, 10}, {0, 10, 3, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLAMP_A_BETWEEN_B_AND_C(c.a, c.b, c.c), c.clamped) << c.a << " in " << c.b << ".." << c.c;
    // These take signed values. Compared as unsigned, -3 would be huge and max(-3, 2) would pick
    // it.
    EXPECT_EQ(min(-3, 2), -3);
    EXPECT_EQ(min(2, -3), -3);
    EXPECT_EQ(max(-3, 2), 2);
    EXPECT_EQ(max(2, -3), 2);
}

TEST(ZRMapCoordinateTest, ObjectSearchIsByIdentity)
{
    int first = 1;
    int second = 2;
    int lookalike = 1;
    const std::vector<int*> array = {&first, &second};
    const std::vector<int*> empty;
    EXPECT_TRUE(isObjectInArray(&array, &first));
    EXPECT_TRUE(isObjectInArray(&array, &second));
    // The lookalike holds the same value as `first` at another address, so only a comparison of
    // pointers rejects it. A null array counts as empty.
    EXPECT_FALSE(isObjectInArray(&array, &lookalike));
    EXPECT_FALSE(isObjectInArray(&empty, &first));
    EXPECT_FALSE(isObjectInArray(static_cast<const std::vector<int*>*>(nullptr), &first));
}

TEST(ZRMapCoordinateTest, TileArrayRowsAreZeroedAndSeparate)
{
    const unsigned int w = 44;
    const unsigned int h = 44;
    // The first index is x and picks one of w rows; the second is y within that row.
    // delete2DArray() is given w again to know how many rows to free.
    void** table = new2DArray(w, h, sizeof(void*));
    ASSERT_NE(table, nullptr);
    for (unsigned int x = 0; x < w; ++x) {
        void** row = static_cast<void**>(table[x]);
        for (unsigned int y = 0; y < h; ++y)
            ASSERT_EQ(row[y], nullptr) << x << "," << y;
    }
    // Every slot is writable and holds its own value (the sanitizer build checks the bounds).
    for (unsigned int x = 0; x < w; ++x) {
        // Each slot stores its own address, a value no other slot has, so rows that shared memory
        // would overwrite each other and show in the loop below.
        for (unsigned int y = 0; y < h; ++y)
            static_cast<void**>(table[x])[y] = &static_cast<void**>(table[x])[y];
    }
    for (unsigned int x = 0; x < w; ++x) {
        for (unsigned int y = 0; y < h; ++y)
            ASSERT_EQ(static_cast<void**>(table[x])[y], &static_cast<void**>(table[x])[y]);
    }
    delete2DArray(w, table);
}

TEST(ZRMapCoordinateTest, ClearFillsEveryByteOfEveryRow)
{
    const unsigned int w = 3;
    const unsigned int h = 5;
    void** table = new2DArray(w, h, 1);
    ASSERT_NE(table, nullptr);
    clear2DArray(table, w, h, 1, 1);
    for (unsigned int x = 0; x < w; ++x) {
        for (unsigned int y = 0; y < h; ++y)
            EXPECT_EQ(static_cast<unsigned char*>(table[x])[y], 1) << x << "," << y;
    }
    // Clearing back to zero after the ones shows that the second fill reaches each byte again, not
    // just that fresh memory was zero.
    clear2DArray(table, w, h, 1, 0);
    for (unsigned int x = 0; x < w; ++x) {
        for (unsigned int y = 0; y < h; ++y)
            EXPECT_EQ(static_cast<unsigned char*>(table[x])[y], 0) << x << "," << y;
    }
    delete2DArray(w, table);
}

TEST(ZRMapCoordinateTest, NullAndEmptyTablesAreSafe)
{
    delete2DArray(44, nullptr);
    clear2DArray(nullptr, 44, 44, 1, 1);
    // A table with no rows, or with rows of no length, is still a real allocation: the pointer is
    // not null and has to be freed with its own row count.
    void** noRows = new2DArray(0, 44, 1);
    ASSERT_NE(noRows, nullptr);
    delete2DArray(0, noRows);
    void** emptyRows = new2DArray(4, 0, 1);
    ASSERT_NE(emptyRows, nullptr);
    clear2DArray(emptyRows, 4, 0, 1, 1);
    delete2DArray(4, emptyRows);
}

} // namespace
