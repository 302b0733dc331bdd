#pragma once

struct ZRPathTile;

// One neighbour a unit may enter from a tile, with the price of that step; what a path
// finder's delegate lists for each tile the search expands.
struct ZRPathStep {
    const ZRPathTile* tile = nullptr;
    int cost = 0;
};
