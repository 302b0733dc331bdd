#pragma once

struct ZRPathTile;

// One neighbour a walker may enter from a tile, with the price of that step; what the path
// finder weighs for each tile its search expands.
struct ZRPathStep {
    const ZRPathTile* tile = nullptr;
    int cost = 0;
};
