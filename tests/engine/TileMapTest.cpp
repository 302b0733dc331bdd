/*
 * Loads TMX maps and checks what can be read back from them: sizes, tile ids, properties, objects,
 * drawing positions and texture filtering. TMXTiledMap::create gives either a map or null with a
 * logged error; layers and object groups are then looked up on the map by name. Tile rows count
 * from the top of the map, while object and drawing positions have y growing from the bottom, so
 * expected y values have to be turned over when a fixture changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/support/DisplayFixture.h"

namespace {

class TileMapTest : public DisplayFixture {};

TEST_F(TileMapTest, MapSizeTileSizeAndContentSize)
{
    struct Case {
        const char* file;
        eng::Size mapSize;
        eng::Size tileSize;
        eng::Size contentSize;
        unsigned layers;
    };
    // The orthogonal map is 4 * 16 = 64 wide and 3 * 16 = 48 high. The isometric one spans a
    // diamond of (3 + 3) * 32 / 2 = 96 by (3 + 3) * 16 / 2 = 48.
    const Case cases[] = {
        {"ortho.tmx", {4, 3}, {16, 16}, {64, 48}, 5},
        {"iso.tmx", {3, 3}, {32, 16}, {96, 48}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        eng::TMXTiledMap* map = eng::TMXTiledMap::create(c.file);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getMapSize(), c.mapSize);
        EXPECT_EQ(map->getTileSize(), c.tileSize);
        EXPECT_EQ(map->getContentSize(), c.contentSize);
        // The five children of ortho.tmx are its tile layers ground, ground-zlib, ground-gzip,
        // flags and markers; its object group adds no child.
        EXPECT_EQ(map->getChildrenCount(), c.layers);
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(TileMapTest, UnusableMapsGiveNullAndAnError)
{
    // compressed.tmx fails its zlib check, overlong-zlib.tmx unpacks to more tiles than its
    // layer holds and zstd.tmx names a compression the reader does not know.
    const char* files[] = {"missing.tmx",       "broken.tmx", "compressed.tmx", "overlong-zlib.tmx",
                           "zstd.tmx",          "short-layer.tmx", "huge.tmx",  "sheet.plist"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Each file has to log an error of its own; without this the first one's would satisfy the
        // check for the rest.
        log_.clear();
        EXPECT_EQ(eng::TMXTiledMap::create(file), nullptr);
        EXPECT_FALSE(log_.errors().empty());
    }
}

TEST_F(TileMapTest, EveryEncodingGivesTheSameTileIds)
{
    eng::TMXTiledMap* map = eng::TMXTiledMap::create("ortho.tmx");
    ASSERT_NE(map, nullptr);
    struct Case {
        const char* layer;
        eng::Point tile;
        std::uint32_t gid;
    };
    // Id 0 stands for no tile. It is expected for the empty cell (2, 0) and also outside the 4 by
    // 3 map, at x = 4 or x = -1, so asking beyond the edge is allowed.
    const Case cases[] = {
        {"ground", {0, 0}, 1}, {"ground", {1, 1}, 5}, {"ground", {3, 2}, 8}, {"ground", {2, 0}, 0},
        {"ground", {4, 0}, 0}, {"ground", {-1, 0}, 0},
        // The same layer as base64 packed with zlib and with gzip.
        {"ground-zlib", {0, 0}, 1}, {"ground-zlib", {1, 1}, 5}, {"ground-zlib", {3, 2}, 8}, {"ground-zlib", {2, 0}, 0},
        {"ground-gzip", {0, 0}, 1}, {"ground-gzip", {1, 1}, 5}, {"ground-gzip", {3, 2}, 8}, {"ground-gzip", {2, 0}, 0},
        // Flip bits are dropped from the stored id.
        {"flags", {3, 2}, 3},
        {"markers", {0, 2}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layer << " " << c.tile.x << "," << c.tile.y);
        eng::TMXLayer* layer = map->layerNamed(c.layer);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->tileGIDAt(c.tile), c.gid);
    }
    EXPECT_EQ(map->layerNamed("nowhere"), nullptr);
    // A hidden layer is still created: it is found by name, its tile ids were read above, and it
    // keeps its own opacity.
    EXPECT_FALSE(map->layerNamed("flags")->isVisible());
    EXPECT_EQ(map->layerNamed("flags")->getOpacity(), 128);
    EXPECT_EQ(map->layerNamed("ground")->getProperties()->valueForKey("kind"), "floor");
    EXPECT_EQ(map->getProperties()->valueForKey("author"), "level team");
}

TEST_F(TileMapTest, ObjectsAreTextDictionariesInFileOrderWithYFromTheBottom)
{
    eng::TMXTiledMap* map = eng::TMXTiledMap::create("ortho.tmx");
    ASSERT_NE(map, nullptr);
    eng::TMXObjectGroup* group = map->objectGroupNamed("point");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(map->objectGroupNamed("nowhere"), nullptr);
    EXPECT_EQ(group->getProperties()->valueForKey("links"), "yes");
    // Fatal, because the entries are taken by index below.
    ASSERT_EQ(group->getObjects()->count(), 3u);

    eng::Dictionary* camp = group->getObjects()->dictionaryAtIndex(0);
    // The map is 48 high: y = 48 - 8 - 6.
    const std::vector<std::string> keys{"name", "type", "x", "y", "width", "height", "id"};
    // Numbers stay text in the dictionary. In the sum for y, 8 is the distance of the object's
    // upper edge from the top and 6 its height, so 34 is the lower edge measured from the bottom.
    const std::vector<std::string> values{"camp", "201", "16", "34", "10", "6", "7"};
    // Compares the order of the keys as well, not just which ones are there.
    EXPECT_EQ(camp->allKeys(), keys);
    for (std::size_t index = 0; index < keys.size(); ++index)
        EXPECT_EQ(camp->valueForKey(keys[index]), values[index]) << keys[index];

    eng::Dictionary* gate = group->getObjects()->dictionaryAtIndex(1);
    EXPECT_EQ(gate->valueForKey("y"), "8");
    EXPECT_EQ(gate->valueForKey("type"), "");
    // The first object of a name wins.
    EXPECT_EQ(group->objectNamed("camp"), camp);
    EXPECT_EQ(group->objectNamed("nobody"), nullptr);
}

TEST_F(TileMapTest, TilesAreDrawnWhereTheirOrientationPutsThem)
{
    struct Case {
        const char* file;
        const char* layer;
        std::vector<eng::Point> origins;
        std::vector<eng::Rect> textureRects;
    };
    // In the orthogonal map column x and row y start at x * 16 and (2 - y) * 16, so tile (1, 1)
    // lands on 16, 16 and tile (3, 2) on 48, 0. Ids count from 1 along rows of four pictures: id 5
    // has index 4, the first picture of the second row, hence 0, 16. Empty cells give no command,
    // which is why four entries cover twelve cells.
    const Case cases[] = {
        {"ortho.tmx", "ground", {{0, 32}, {16, 32}, {16, 16}, {48, 0}},
         {{0, 0, 16, 16}, {16, 0, 16, 16}, {0, 16, 16, 16}, {48, 16, 16, 16}}},
        {"iso.tmx", "ground", {{32, 32}, {32, 0}}, {{0, 0, 32, 16}, {32, 0, 32, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        eng::TMXTiledMap* map = eng::TMXTiledMap::create(c.file);
        ASSERT_NE(map, nullptr);
        eng::TMXLayer* layer = map->layerNamed(c.layer);
        eng::DrawList list;
        // The whole map is captured, then only the commands of the wanted layer are picked, so the
        // other layers of ortho.tmx do not disturb the count.
        list.capture(*map);
        const std::vector<const eng::RenderCommand*> commands = list.commandsOf(layer);
        ASSERT_EQ(commands.size(), c.origins.size());
        for (std::size_t index = 0; index < commands.size(); ++index) {
            // In the isometric map tile (0, 0) is the top of the diamond at 32, 32 and tile (2, 2)
            // its bottom at 32, 0: both lie in the same column of the screen, four half tiles of 8
            // apart.
            EXPECT_EQ(commands[index]->quad[0], c.origins[index]) << index;
            EXPECT_EQ(commands[index]->textureRect, c.textureRects[index]) << index;
        }
    }
}

TEST_F(TileMapTest, LayerFilteringSwitchesItsTexture)
{
    eng::TMXTiledMap* map = eng::TMXTiledMap::create("ortho.tmx");
    eng::TMXLayer* layer = map->layerNamed("ground");
    ASSERT_NE(layer->getTexture(), nullptr);
    // The call must reach the texture itself, so anything else drawing with that same texture
    // would change its look too.
    layer->setAliasTexParameters();
    EXPECT_FALSE(layer->getTexture()->isAntiAliased());
    layer->setAntiAliasTexParameters();
    EXPECT_TRUE(layer->getTexture()->isAntiAliased());
}

} // namespace
