#pragma once

#include <string>
#include <utility>
#include <vector>

// A tile map as the Tiled editor saves it: one embedded tile set, CSV layers, object groups.
struct TileMapObject {
    std::string name;
    int x = 0;
    int y = 0;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct TileMapLayer {
    std::string name;
    std::vector<int> gids; // row by row from the top, 0 for no tile
};

struct TileMapObjectGroup {
    std::string name;
    std::vector<TileMapObject> objects;
};

struct TileMap {
    bool isometric = false;
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::string tilesetImage; // beside the map
    int tilesetImageWidth = 0;
    int tilesetImageHeight = 0;
    std::vector<TileMapLayer> layers;
    std::vector<TileMapObjectGroup> objectGroups;
};

bool writeTileMap(const TileMap& map, const std::string& path);
