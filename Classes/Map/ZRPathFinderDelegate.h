#pragma once

#include <vector>

#include "Role/ZRPathStep.h"

struct ZRPathTile;

// What the grid path finder asks its owner, the map activity, about tiles.
class ZRPathFinderDelegate {
public:
    virtual ~ZRPathFinderDelegate() = default;

    // May a unit stand on the tile.
    virtual bool isValidTile(const ZRPathTile& tile) = 0;
    // Appends the neighbours that may be entered from the tile, each with the cost of the step
    // into it, in a fixed order (it settles ties between paths). The finder hands over an
    // empty vector it reuses from tile to tile, so a search allocates nothing per expanded
    // tile; pricing every step here spares a call per neighbour.
    virtual void walkableTiles(const ZRPathTile& tile, std::vector<ZRPathStep>& steps) = 0;
    // An estimate of the remaining cost.
    virtual int computeHScore(const ZRPathTile& from, const ZRPathTile& to) = 0;
};
