/*
 * Turns a TileMap into an XML document in memory and saves it in the Tiled editor's map format.
 * The tile set comes first, then the tile layers, whose cells csvRows turns into text, then the
 * object groups. Nothing reaches the disk until the whole tree is built, and the map's contents
 * are written as given, without a check.
 */
#include "TileMapWriter.h"

#include <cstdio>
#include <pugixml.hpp>

namespace {

// A comma follows every number but the last, also at a row's end: {1, 2, 3, 4} at width 2 gives
// "1,2," and "3,4" on lines of their own. The width must not be 0 unless the list is empty.
std::string csvRows(const std::vector<int>& gids, int width)
{
    std::string text = "\n";
    for (std::size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]);
        if (i + 1 < gids.size())
            text += ',';
        if ((i + 1) % static_cast<std::size_t>(width) == 0)
            text += '\n';
    }
    return text;
}

} // namespace

bool writeTileMap(const TileMap& map, const std::string& path)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("map");
    root.append_attribute("version") = "1.0";
    root.append_attribute("orientation") = map.isometric ? "isometric" : "orthogonal";
    root.append_attribute("width") = map.width;
    root.append_attribute("height") = map.height;
    root.append_attribute("tilewidth") = map.tileWidth;
    root.append_attribute("tileheight") = map.tileHeight;

    pugi::xml_node tileset = root.append_child("tileset");
    // Numbering from 1 leaves 0 free to mean an empty cell, so 1 is the first tile of the image.
    tileset.append_attribute("firstgid") = 1;
    tileset.append_attribute("name") = "tiles";
    tileset.append_attribute("tilewidth") = map.tileWidth;
    tileset.append_attribute("tileheight") = map.tileHeight;
    pugi::xml_node image = tileset.append_child("image");
    image.append_attribute("source") = map.tilesetImage.c_str();
    image.append_attribute("width") = map.tilesetImageWidth;
    image.append_attribute("height") = map.tilesetImageHeight;

    // The order of the list matters: Tiled draws later layers over earlier ones.
    for (const TileMapLayer& layer : map.layers) {
        pugi::xml_node node = root.append_child("layer");
        node.append_attribute("name") = layer.name.c_str();
        // Layers carry no size of their own, so each must hold width times height numbers.
        node.append_attribute("width") = map.width;
        node.append_attribute("height") = map.height;
        pugi::xml_node data = node.append_child("data");
        data.append_attribute("encoding") = "csv";
        // pugixml copies the text, so the temporary string may go at the end of the line.
        data.text().set(csvRows(layer.gids, map.width).c_str());
    }
    for (const TileMapObjectGroup& group : map.objectGroups) {
        pugi::xml_node node = root.append_child("objectgroup");
        node.append_attribute("name") = group.name.c_str();
        for (const TileMapObject& object : group.objects) {
            pugi::xml_node entry = node.append_child("object");
            entry.append_attribute("name") = object.name.c_str();
            entry.append_attribute("x") = object.x;
            entry.append_attribute("y") = object.y;
            // An object without properties gets no empty "properties" element.
            if (object.properties.empty())
                continue;
            pugi::xml_node properties = entry.append_child("properties");
            for (const auto& [name, value] : object.properties) {
                pugi::xml_node property = properties.append_child("property");
                property.append_attribute("name") = name.c_str();
                property.append_attribute("value") = value.c_str();
            }
        }
    }
    if (!document.save_file(path.c_str(), " ")) {
        std::fprintf(stderr, "asset_pack: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
