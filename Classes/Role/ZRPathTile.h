#pragma once

#include <cstdint>

// One cell of a path finder's grid. The owner of the finder marks it (blocked, extra cost,
// object type, closed corners); a search only rewrites g, h, parent and its stamp.
struct ZRPathTile {
    int x = 0;
    int y = 0;
    // Cost of the best route found so far from the start.
    int g = 0;
    // The estimate of the rest of the way to the goal: the tiles to go, across and down.
    int h = 0;
    // Added to the step cost of entering this tile (walls).
    int extraCost = 0;
    // Type code of the building or wall standing here; 0 where none.
    unsigned objectType = 0;
    bool blocked = false;
    // Steps leave this tile straight only, never across a corner (something stands on it).
    bool cornersClosed = false;
    // Which list of its finder's search holds the tile; the finder's alone. Kept beside the
    // search values so that a step weighs one tile in one place of memory.
    uint32_t searchStamp = 0;
    // Where the best route found so far enters this tile; not owned.
    ZRPathTile* parent = nullptr;
    // The tile below this one in the stack of the open list that holds it; the finder's alone.
    ZRPathTile* belowInOpen = nullptr;

    // Places the tile at (x, y) with no marks and no search values.
    void init(int column, int row);
    int f() const { return g + h; }
};
