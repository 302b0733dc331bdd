#pragma once

#include <cstdint>
#include <vector>

#include "Role/ZRPathTile.h"

class ZRPathFinderDelegate;

// A* search over one fixed grid of tiles. The finder knows nothing of the map: its owner (the
// delegate) says which tiles may be entered, lists neighbours, prices steps and estimates the
// rest of the way. The order of expansion is part of the contract (lowest f first, among
// equal f the last inserted first), since battles and their replays depend on the chosen path.
class ZRPathFinder {
public:
    // Allocates the grid once; every tile starts unmarked.
    ZRPathFinder(int width, int height);

    ZRPathFinder(const ZRPathFinder&) = delete;
    ZRPathFinder& operator=(const ZRPathFinder&) = delete;

    // Null outside the grid.
    ZRPathTile* getTile(int x, int y);
    const ZRPathTile* getTile(int x, int y) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // Not owned; searches give nothing until it is set.
    ZRPathFinderDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ZRPathFinderDelegate* delegate) { delegate_ = delegate; }

    // The unit type of the troop the next search runs for; -1 when none. Read by the owner's
    // step cost.
    int getWalkingUnitType() const { return walkingUnitType_; }
    void setWalkingUnitType(int type) { walkingUnitType_ = type; }

    // The tiles from the first one after the start to the goal, both ends of that stretch
    // included; the start alone when start and goal are one tile; empty when the goal cannot
    // be reached, either end lies outside the grid or no delegate is set. The tiles belong to
    // the grid: their search values change with the next search.
    std::vector<ZRPathTile*> findPath(int x1, int y1, int x2, int y2);
    std::vector<ZRPathTile*> findPath(ZRPathTile* start, ZRPathTile* goal);

private:
    enum class ListState : uint8_t { None, Open, Closed };

    void resetSearch();
    void insertInOpen(ZRPathTile* tile);
    void removeFromOpen(ZRPathTile* tile);
    void insertInClose(ZRPathTile* tile);
    std::vector<ZRPathTile*> getPath(ZRPathTile* goal) const;
    void visitNeighbour(ZRPathTile* current, ZRPathTile* neighbour, const ZRPathTile* goal);
    std::size_t indexOf(const ZRPathTile& tile) const;

    int width_;
    int height_;
    // Column-major: the tile of (x, y) is entry x * height + y.
    std::vector<ZRPathTile> grid_;
    // Which list each tile is in during a search; stands in for a scan of the lists.
    std::vector<ListState> listState_;
    // Sorted by f ascending.
    std::vector<ZRPathTile*> open_;
    // In the order the tiles were expanded.
    std::vector<ZRPathTile*> closed_;
    ZRPathFinderDelegate* delegate_ = nullptr;
    int walkingUnitType_ = -1;
};
