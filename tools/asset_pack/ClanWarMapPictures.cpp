/*
 * Makes the two halves of the clan war's world map, the sheet of markers and the tile map with its
 * nodes. The two writers share no state and can run in either order, but the names must agree: a
 * node's picture refers to an entry of mapPictures. The node table becomes map objects with text
 * properties, laid over a generated ground layer.
 */
#include "ClanWarMapPictures.h"

#include <string>
#include <vector>

#include "PicturePainter.h"
#include "SheetPacker.h"
#include "TileMapWriter.h"
#include "SharedPictures.h"

namespace {

// The side colours also give the dimmed flags: 35 percent darker turns this red into {136, 39,
// 32}.
const Rgba Red{210, 60, 50, 255};
const Rgba Blue{50, 100, 210, 255};
const Rgba Grey{150, 150, 150, 255};

std::vector<Picture> mapPictures()
{
    std::vector<Picture> pictures = {
        {"icon_map_redpoint_2.png", 56, 56, PictureLook::Badge, Red, "红"},
        {"icon_map_redpoint_2_gray.png", 56, 56, PictureLook::Badge, Red.darker(35), ""},
        {"icon_map_redpoint_2_ruins.png", 56, 56, PictureLook::Badge, Grey.darker(30), "废"},
        {"icon_map_bluepoint_2.png", 56, 56, PictureLook::Badge, Blue, "蓝"},
        {"icon_map_bluepoint_2_gray.png", 56, 56, PictureLook::Badge, Blue.darker(35), ""},
        {"icon_map_bluepoint_2_ruins.png", 56, 56, PictureLook::Badge, Grey.darker(30), "废"},
        // The non-player bases' own flags, named by the map's "picture".
        {"icon_map_fort_red.png", 84, 84, PictureLook::Panel, Red.darker(15), "红营"},
        {"icon_map_fort_blue.png", 84, 84, PictureLook::Panel, Blue.darker(15), "蓝营"},
        {"map_selectpoint_blue.png", 96, 96, PictureLook::Ring, {80, 150, 255, 220}, ""},
        {"map_selectpoint_green.png", 96, 96, PictureLook::Ring, {70, 220, 90, 220}, ""},
        {"map_selectpoint_red.png", 96, 96, PictureLook::Ring, {240, 70, 60, 220}, ""},
        {"map_selectpoint_yellow.png", 96, 96, PictureLook::Ring, {250, 210, 50, 230}, ""},
        {"icon_map_battling.png", 30, 30, PictureLook::Badge, {240, 120, 30, 255}, "战"},
        {"icon_map_defense.png", 30, 30, PictureLook::Badge, {90, 90, 200, 255}, "守"},
        {"text_uinodebox_2.png", 104, 34, PictureLook::Panel, {60, 44, 24, 230}, ""},
    };
    // One named reference supplies both iterators; calling clanMarkPictures twice inside insert
    // could pair the begin and end of two different vectors if it returns by value.
    const std::vector<Picture>& marks = clanMarkPictures();
    pictures.insert(pictures.end(), marks.begin(), marks.end());
    return pictures;
}

struct MapNode {
    int tid;
    // Below 200 marks a non-player base, above 200 a position; writeClanWarMap derives the node's
    // flags from it.
    int type;
    int x;
    int y;
    // The neighbours' tids as array text. Links are listed from both ends, as 1 names 2 and 5 and
    // both name 1, so adding or removing one means editing two rows.
    const char* nearid;
    const char* picture;
};

// The reference graph: the red positions on the left, the blue ones on the right, a red and a
// blue base and a neutral base between them; nodes stand at different heights.
const MapNode Nodes[] = {
    {1, 201, 260, 1000, "[2,5]", ""},
    {2, 201, 470, 640, "[1,3,4]", ""},
    {3, 201, 700, 930, "[2,5,7]", ""},
    {4, 201, 300, 380, "[2]", ""},
    {5, 101, 640, 1240, "[1,3,6]", "icon_map_fort_red.png"},
    {6, 100, 1024, 1080, "[5,7,8]", ""},
    {7, 201, 1000, 700, "[3,6,10]", ""},
    {8, 102, 1400, 1230, "[6,9,10]", "icon_map_fort_blue.png"},
    {9, 202, 1760, 1060, "[8,11]", ""},
    {10, 202, 1340, 640, "[7,8,11,12]", ""},
    {11, 202, 1700, 700, "[9,10,12]", ""},
    {12, 202, 1580, 340, "[10,11]", ""},
};

std::vector<int> landscape(int width, int height)
{
    std::vector<int> gids;
    // Tile numbers run from 1 to 4, since 0 means an empty cell in a tile map. Row 0 starts 1, 4,
    // 3, 2 and row 1 starts 2, 1, 4, 3, so tiles side by side differ and the output is the same on
    // each run.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            gids.push_back(1 + (column * 7 + row * 13) % 4);
    return gids;
}

}  // namespace

bool writeClanWarMapPictures(GlyphRasterizer& rasterizer, const std::string& imageFolder)
{
    SheetPacker sheet;
    addPictures(rasterizer, sheet, mapPictures());
    return sheet.write(imageFolder, "clan_war_map");
}

bool writeClanWarMap(const std::string& imageFolder)
{
    TileMap world{false, 32, 24, 64, 64, "home_map/landscape_tiles.png", 256, 64, {}, {}};
    // The size must repeat the map's 32 by 24, giving 768 cells. With 64-pixel tiles the ground
    // spans 2048 by 1536, and the node coordinates lie within that.
    world.layers.push_back({"landscape", landscape(32, 24)});
    TileMapObjectGroup points{"point", {}};
    for (const MapNode& node : Nodes) {
        const bool base = node.type < 200;
        TileMapObject object{"point_" + std::to_string(node.tid), node.x, node.y, {}};
        // Type 201 gets occupy, revive and stand 1; type 100 gets occupy 1 but the others 0; types
        // 101 and 102 get 0 for all three. The two revive lists are the same on all nodes and name
        // tids from the table, so renumbering nodes means changing them too.
        object.properties = {{"type", std::to_string(node.type)},
                             {"tid", std::to_string(node.tid)},
                             {"occupy", node.type == 100 || node.type > 200 ? "1" : "0"},
                             {"relay", "0"},
                             {"revive", node.type > 200 ? "1" : "0"},
                             {"stand", node.type > 200 ? "1" : "0"},
                             {"picture", node.picture},
                             {"nearid", node.nearid},
                             {"revive_blue_id", "[9,11,12]"},
                             {"revive_red_id", "[1,2,4]"},
                             {"fb_name", base ? "守卫军" : ""},
                             {"level", base ? "5" : "0"}};
        points.objects.push_back(std::move(object));
    }
    world.objectGroups.push_back(std::move(points));
    return writeTileMap(world, imageFolder + "/clan_war1.tmx");
}
