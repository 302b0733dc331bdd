#pragma once

#include <vector>

struct ZRPathTile;

// What the grid path finder asks its owner, the map activity, about tiles.
class ZRPathFinderDelegate {
public:
    virtual ~ZRPathFinderDelegate() = default;

    // May a unit stand on the tile.
    virtual bool isValidTile(const ZRPathTile& tile) = 0;
    // The neighbours that may be entered from the tile.
    virtual std::vector<const ZRPathTile*> walkableTiles(const ZRPathTile& tile) = 0;
    virtual int passCost(const ZRPathTile& from, const ZRPathTile& to) = 0;
    // An estimate of the remaining cost.
    virtual int computeHScore(const ZRPathTile& from, const ZRPathTile& to) = 0;
};
