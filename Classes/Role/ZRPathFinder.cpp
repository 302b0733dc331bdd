#include "Role/ZRPathFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Map/ZRPathFinderDelegate.h"
#include "engine/base/Log.h"

namespace {

// One neighbour's place relative to a tile and the cost of the step into it before its extra
// cost.
struct StepOffset {
    int dx;
    int dy;
    int cost;
};

constexpr int StraightStepCost = 10;
constexpr int DiagonalStepCost = 14;

// Up, left, down, right, then the corners.
constexpr StepOffset kSteps[ZRPathFinder::MaxSteps] = {{0, -1, StraightStepCost}, {-1, 0, StraightStepCost},
                                                      {0, 1, StraightStepCost},  {1, 0, StraightStepCost},
                                                      {-1, -1, DiagonalStepCost}, {1, -1, DiagonalStepCost},
                                                      {1, 1, DiagonalStepCost},  {-1, 1, DiagonalStepCost}};
// The straight steps come first: a tile of closed corners takes only these.
constexpr std::size_t StraightSteps = 4;

} // namespace

ZRPathFinder::ZRPathFinder(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), columnLength_(static_cast<std::size_t>(height_) + 2),
      grid_((static_cast<std::size_t>(width_) + 2) * columnLength_), stackTops_(StackedFs, nullptr)
{
    if (width <= 0 || height <= 0)
        eng::logError("ZRPathFinder: a grid of %d by %d tiles has no tiles", width, height);
    for (int x = -1; x <= width_; ++x) {
        for (int y = -1; y <= height_; ++y) {
            ZRPathTile& tile = grid_[static_cast<std::size_t>(x + 1) * columnLength_ + static_cast<std::size_t>(y + 1)];
            tile.init(x, y);
            tile.blocked = x < 0 || y < 0 || x == width_ || y == height_;
        }
    }
}

std::vector<ZRPathTile*> ZRPathFinder::findPath(int x1, int y1, int x2, int y2)
{
    return findPath(getTile(x1, y1), getTile(x2, y2));
}

std::vector<ZRPathTile*> ZRPathFinder::findPath(ZRPathTile* start, ZRPathTile* goal)
{
    if (!delegate_ || !start || !goal)
        return {};
    resetSearch();
    start->g = 0;
    start->h = 0;
    start->parent = nullptr;
    start->searchStamp = openStamp_;
    // The stacks count from the start's f, the first f of the search.
    firstStackedF_ = start->f();
    insertInOpen(*start);
    const ZRPathStepRule rule = delegate_->stepRuleOf(walkingUnitType_);
    const int goalExtraCost = extraCostOf(*goal, rule);
    while (ZRPathTile* current = takeFirstOpen()) {
        if (current == goal || (goal->searchStamp == openStamp_ && isSettled(*goal, goalExtraCost, *current)))
            return getPath(goal);
        expand(*current, rule, *goal);
    }
    return {};
}

std::size_t ZRPathFinder::stepsFrom(const ZRPathTile& tile, const ZRPathStepRule& rule, ZRPathStep (&steps)[MaxSteps]) const
{
    const ZRPathTile* here = getTile(tile.x, tile.y);
    if (!here)
        return 0;
    const std::size_t count = stepCount(*here);
    std::size_t taken = 0;
    for (std::size_t step = 0; step < count; ++step) {
        const ZRPathTile* next = here + stepOffset(step);
        if (!next->blocked)
            steps[taken++] = ZRPathStep{next, kSteps[step].cost + extraCostOf(*next, rule)};
    }
    return taken;
}

// The parts of a search are inline: the search calls them for every tile it expands or every
// step it weighs.
inline std::size_t ZRPathFinder::stepCount(const ZRPathTile& tile)
{
    return tile.cornersClosed ? StraightSteps : MaxSteps;
}

inline std::ptrdiff_t ZRPathFinder::stepOffset(std::size_t step) const
{
    return kSteps[step].dx * static_cast<std::ptrdiff_t>(columnLength_) + kSteps[step].dy;
}

inline int ZRPathFinder::extraCostOf(const ZRPathTile& next, const ZRPathStepRule& rule)
{
    // Most tiles cost nothing extra: they are settled by the first test.
    if (next.extraCost == 0 || !rule.paysExtraCost)
        return 0;
    const bool free = rule.freeObjectType != 0 && next.objectType == rule.freeObjectType;
    return free ? 0 : next.extraCost;
}

inline void ZRPathFinder::expand(ZRPathTile& current, const ZRPathStepRule rule, const ZRPathTile& goal)
{
    // Taken out of the members once: the visits write to the grid, and the compiler would
    // otherwise read all of these again after every write.
    const uint32_t openStamp = openStamp_;
    const uint32_t closedStamp = closedStamp_;
    // Our column and its two neighbours, each worked out once rather than at every step.
    const auto columnLength = static_cast<std::ptrdiff_t>(columnLength_);
    ZRPathTile* const columns[3] = {&current - columnLength, &current, &current + columnLength};
    // A neighbour's distance to the goal along each axis is ours plus the step's.
    const int toGoalX = current.x - goal.x;
    const int toGoalY = current.y - goal.y;
    const int g = current.g;
    const std::size_t count = stepCount(current);
    // Unrolled, each step's cost and place in the grid's steps are constants.
#pragma GCC unroll 8
    for (std::size_t step = 0; step < count; ++step) {
        ZRPathTile& tile = columns[kSteps[step].dx + 1][kSteps[step].dy];
        // Closed tiles come up more often than blocked ones.
        if (tile.searchStamp == closedStamp || tile.blocked)
            continue;
        const int cost = g + kSteps[step].cost + extraCostOf(tile, rule);
        if (tile.searchStamp == openStamp) {
            // Only a fallen f puts it in again, as the newest of its f.
            if (cost >= tile.g)
                continue;
            takeOutOfStack(tile);
        } else {
            // First met in this search: its search values are all set here.
            tile.h = std::abs(toGoalX + kSteps[step].dx) + std::abs(toGoalY + kSteps[step].dy);
            tile.searchStamp = openStamp;
        }
        tile.g = cost;
        tile.parent = &current;
        insertInOpen(tile);
    }
}

inline bool ZRPathFinder::isSettled(const ZRPathTile& goal, int goalExtraCost, const ZRPathTile& next) const
{
    // Only a step that lowers the goal's g gives it a new parent. The neighbour that gave it
    // its g expanded no later than any tile left, so at an f no greater, and the goal's g is
    // at most that f + 12 plus the goal's extra cost (its g is its f less 1 or 2, its step 10
    // or 14). A tile left a >= b tiles off the goal along the two axes has a g of its f less
    // a + b and a way of at least 10a + 4b plus that extra cost: from a diagonal neighbour or
    // any tile farther off, no less than its f + 12 plus the extra cost. So only a straight
    // neighbour left, by its one step into the goal, can still lower the goal's g.
    for (std::size_t step = 0; step < StraightSteps; ++step) {
        const ZRPathTile& neighbour = *(&goal + stepOffset(step));
        const bool left = neighbour.searchStamp == openStamp_ || &neighbour == &next;
        if (left && neighbour.g + StraightStepCost + goalExtraCost < goal.g)
            return false;
    }
    return true;
}

void ZRPathFinder::resetSearch()
{
    // Those below the lowest are empty already.
    for (std::size_t stack = lowestStack_; stack < highestStack_; ++stack)
        stackTops_[stack] = nullptr;
    lowestStack_ = 0;
    highestStack_ = 0;
    heap_.clear();
    nextHeapOrder_ = 0;
    if (closedStamp_ > UINT32_MAX - 2) {
        // The stamps ran out: no tile may look met in the new search.
        for (ZRPathTile& tile : grid_)
            tile.searchStamp = 0;
        closedStamp_ = 1;
    }
    openStamp_ = closedStamp_ + 1;
    closedStamp_ = openStamp_ + 1;
}

bool ZRPathFinder::expandsLater(const HeapEntry& a, const HeapEntry& b)
{
    if (a.f != b.f)
        return a.f > b.f;
    return a.order < b.order;
}

// Forced inline: left to itself the compiler calls it from the search's inner loop, at a
// quarter more of the search's cost.
[[gnu::always_inline]] inline void ZRPathFinder::insertInOpen(ZRPathTile& tile)
{
    const int f = tile.f();
    const long long offset = static_cast<long long>(f) - firstStackedF_;
    if (offset >= 0 && offset < static_cast<long long>(StackedFs)) {
        const auto stack = static_cast<std::size_t>(offset);
        tile.belowInOpen = stackTops_[stack];
        stackTops_[stack] = &tile;
        // Branches rather than min and max: the bounds seldom move.
        if (stack < lowestStack_)
            lowestStack_ = stack;
        if (stack >= highestStack_)
            highestStack_ = stack + 1;
        return;
    }
    insertInHeap(f, tile);
}

void ZRPathFinder::takeOutOfStack(ZRPathTile& tile)
{
    // Rare (a tile's f falls a few times a search), so the stack is walked to the tile.
    const long long offset = static_cast<long long>(tile.f()) - firstStackedF_;
    if (offset < 0 || offset >= static_cast<long long>(StackedFs))
        return;
    ZRPathTile** link = &stackTops_[static_cast<std::size_t>(offset)];
    while (*link != &tile)
        link = &(*link)->belowInOpen;
    *link = tile.belowInOpen;
}

void ZRPathFinder::insertInHeap(int f, ZRPathTile& tile)
{
    heap_.push_back(HeapEntry{f, nextHeapOrder_++, &tile});
    std::push_heap(heap_.begin(), heap_.end(), expandsLater);
}

ZRPathFinder::HeapEntry ZRPathFinder::takeFromHeap()
{
    if (heap_.empty())
        return HeapEntry{0, 0, nullptr};
    std::pop_heap(heap_.begin(), heap_.end(), expandsLater);
    const HeapEntry first = heap_.back();
    heap_.pop_back();
    return first;
}

inline ZRPathTile* ZRPathFinder::takeFirstOpen()
{
    for (;;) {
        std::size_t lowest = lowestStack_;
        while (lowest < highestStack_ && !stackTops_[lowest])
            ++lowest;
        lowestStack_ = lowest;
        // An f is either stacked or in the heap, so the two never hold the same f.
        if (lowest < highestStack_ &&
            (heap_.empty() || firstStackedF_ + static_cast<int>(lowest) < heap_.front().f)) {
            // Every stacked tile is open at the f of its stack.
            ZRPathTile* top = stackTops_[lowest];
            stackTops_[lowest] = top->belowInOpen;
            top->searchStamp = closedStamp_;
            return top;
        }
        const HeapEntry first = takeFromHeap();
        if (!first.tile)
            return nullptr;
        if (first.tile->searchStamp == openStamp_ && first.tile->f() == first.f) {
            first.tile->searchStamp = closedStamp_;
            return first.tile;
        }
    }
}

std::vector<ZRPathTile*> ZRPathFinder::getPath(ZRPathTile* goal) const
{
    // Start and goal are one tile: that tile is the path.
    if (!goal->parent)
        return {goal};
    std::size_t length = 0;
    for (const ZRPathTile* tile = goal; tile->parent; tile = tile->parent)
        ++length;
    // Filled from the goal back, into room taken once.
    std::vector<ZRPathTile*> path(length);
    for (ZRPathTile* tile = goal; tile->parent; tile = tile->parent)
        path[--length] = tile;
    return path;
}
