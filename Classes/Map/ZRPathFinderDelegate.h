#pragma once

#include <vector>

struct ZRPathTile;

// What the grid path finder asks its owner, the map activity, about tiles.
class ZRPathFinderDelegate {
public:
    virtual ~ZRPathFinderDelegate() = default;

    // May a unit stand on the tile.
    virtual bool isValidTile(const ZRPathTile& tile) = 0;
    // Appends the neighbours that may be entered from the tile, in a fixed order (it settles
    // ties between paths). The finder hands over an empty vector it reuses from tile to tile,
    // so a search allocates nothing per expanded tile.
    virtual void walkableTiles(const ZRPathTile& tile, std::vector<const ZRPathTile*>& neighbours) = 0;
    virtual int passCost(const ZRPathTile& from, const ZRPathTile& to) = 0;
    // An estimate of the remaining cost.
    virtual int computeHScore(const ZRPathTile& from, const ZRPathTile& to) = 0;
};
