#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Role/ZRPathStep.h"
#include "Role/ZRPathStepRule.h"
#include "Role/ZRPathTile.h"

class ZRPathFinderDelegate;

// A* search over one fixed grid of tiles. The finder knows nothing of the map: its owner marks
// the tiles (blocked, extra cost, object type, closed corners) and, through the delegate, says
// what the walker of a search pays; the finder reads those marks for every step itself. The
// order of expansion is part of the contract (lowest f first, among equal f the last inserted
// first), since battles and their replays depend on the chosen path.
class ZRPathFinder {
public:
    // Allocates the grid once; every tile starts unmarked.
    ZRPathFinder(int width, int height);

    ZRPathFinder(const ZRPathFinder&) = delete;
    ZRPathFinder& operator=(const ZRPathFinder&) = delete;

    // Null outside the grid.
    ZRPathTile* getTile(int x, int y)
    {
        // One unsigned comparison per axis also turns away negative coordinates.
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
            return nullptr;
        return &grid_[static_cast<std::size_t>(x + 1) * columnLength_ + static_cast<std::size_t>(y + 1)];
    }
    const ZRPathTile* getTile(int x, int y) const { return const_cast<ZRPathFinder*>(this)->getTile(x, y); }

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // Not owned; searches give nothing until it is set.
    ZRPathFinderDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ZRPathFinderDelegate* delegate) { delegate_ = delegate; }

    // The unit type of the troop the next search runs for; -1 when none. The delegate gives
    // its step rule.
    int getWalkingUnitType() const { return walkingUnitType_; }
    void setWalkingUnitType(int type) { walkingUnitType_ = type; }

    // The tiles from the first one after the start to the goal, both ends of that stretch
    // included; the start alone when start and goal are one tile; empty when the goal cannot
    // be reached, either end lies outside the grid or no delegate is set. The tiles belong to
    // the grid: their search values change with the next search.
    std::vector<ZRPathTile*> findPath(int x1, int y1, int x2, int y2);
    std::vector<ZRPathTile*> findPath(ZRPathTile* start, ZRPathTile* goal);

    // Room for every step from one tile.
    static constexpr std::size_t MaxSteps = 8;
    // Writes the steps a walker under the rule may take from our tile at the place of the given
    // one, in the order a search weighs them (up, left, down, right, then the corners; the
    // order settles ties between paths), and gives their count. No step enters a blocked tile
    // or leaves the grid, and steps leave a tile of closed corners straight only.
    std::size_t stepsFrom(const ZRPathTile& tile, const ZRPathStepRule& rule, ZRPathStep (&steps)[MaxSteps]) const;

private:
    // One entry of the heap side of the open list. A tile whose cost falls is put in again with
    // a lower f; its older entry stays behind and is skipped when it comes up.
    struct HeapEntry {
        int f;
        // Among equal f the highest expands first.
        uint32_t order;
        ZRPathTile* tile;
    };

    // Starts a search: every tile's stamp and search values count as cleared from now on,
    // without touching the grid.
    void resetSearch();
    void insertInOpen(ZRPathTile& tile);
    // Takes an open tile out of the stack of its f, if its f is stacked, before its f falls.
    void takeOutOfStack(ZRPathTile& tile);
    // Takes the open tile of lowest f, among equal f the last inserted, and closes it; null
    // when none is open.
    ZRPathTile* takeFirstOpen();
    // The heap's side of the two above, kept apart so the stacks' side stays small and inline.
    // Taken from the heap, its entry is handed back by value, so that the search's own entry
    // stays in registers; one of no tile when the heap is empty.
    void insertInHeap(int f, ZRPathTile& tile);
    HeapEntry takeFromHeap();
    std::vector<ZRPathTile*> getPath(ZRPathTile* goal) const;
    // Whether no way from the tiles left to expand (the next one, closed already, and the open
    // ones) can lower the g of the open goal any more, so that its path is the one the search
    // would end with. Extra costs are never negative.
    bool isSettled(const ZRPathTile& goal, int goalExtraCost, const ZRPathTile& next) const;
    // The parts of stepsFrom, shared with the search: how many of the steps in their order a
    // tile may take, how far in the grid a step's neighbour lies (a blocked one of the rim off
    // the grid) and what a walker under the rule pays on top of a step into a tile. The search
    // finds the neighbour from the three columns around the tile instead, kept at hand for
    // all its steps.
    static std::size_t stepCount(const ZRPathTile& tile);
    std::ptrdiff_t stepOffset(std::size_t step) const;
    static int extraCostOf(const ZRPathTile& next, const ZRPathStepRule& rule);
    // Weighs every step from the closed tile.
    void expand(ZRPathTile& current, ZRPathStepRule rule, const ZRPathTile& goal);
    static bool expandsLater(const HeapEntry& a, const HeapEntry& b);

    int width_;
    int height_;
    // Column-major, with a rim of one blocked tile all round that no owner can reach and no
    // step enters, so every tile of the grid has its eight neighbours in memory: the tile of
    // (x, y) is entry (x + 1) * columnLength + y + 1.
    std::size_t columnLength_;
    std::vector<ZRPathTile> grid_;
    // Each search has two stamps of its own, above those of every search before: a tile's
    // stamp is the search's open or closed stamp while the tile is in that list, and any older
    // one means not yet met in this search. Stands in for a scan of the lists.
    uint32_t openStamp_ = 0;
    uint32_t closedStamp_ = 1;
    // The open list gives first what a list sorted by linear insertion would hold first: lowest
    // f, and among equal f the newest insertion; so the expansion order, and with it every
    // path, is that of the sorted list. An f within StackedFs of the search's first f has a
    // stack of its own (newest on top), linked through the tiles, taken from and added to in
    // constant time; any other f, rare, goes to a binary heap of the same order. One f lives in
    // one of the two only. A tile is put in again only when its f falls: a stacked one leaves
    // its stack first, so every stacked tile is live; of a tile's heap entries the live one is
    // the one of its present f, and the others are skipped when they come up.
    static constexpr std::size_t StackedFs = 4096;
    // The top tile of each stack, null for an empty one; made with the finder.
    std::vector<ZRPathTile*> stackTops_;
    int firstStackedF_ = 0;
    // Stacks below the lowest are empty; from the highest on they are unused in this search.
    std::size_t lowestStack_ = 0;
    std::size_t highestStack_ = 0;
    std::vector<HeapEntry> heap_;
    uint32_t nextHeapOrder_ = 0;
    ZRPathFinderDelegate* delegate_ = nullptr;
    int walkingUnitType_ = -1;
};
