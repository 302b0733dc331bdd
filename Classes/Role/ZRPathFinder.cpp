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
      grid_((static_cast<std::size_t>(width_) + 2) * columnLength_), marks_(grid_.size()), stacks_(StackedFs)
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
    for (std::size_t step = 0; step < MaxSteps; ++step)
        stepOffsets_[step] = static_cast<std::ptrdiff_t>(kSteps[step].dx) * static_cast<std::ptrdiff_t>(columnLength_) + kSteps[step].dy;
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
    const std::size_t startIndex = indexOf(*start);
    start->g = 0;
    start->h = 0;
    start->parent = nullptr;
    // The stacks count from the start's f, the first f of the search.
    firstStackedF_ = start->f();
    insertInOpen(*start, startIndex);
    const ZRPathStepRule rule = delegate_->stepRuleOf(walkingUnitType_);
    std::size_t index = 0;
    while (takeFirstOpen(index)) {
        ZRPathTile& current = grid_[index];
        if (&current == goal)
            return getPath(goal);
        // stepsFrom's steps, each weighed as soon as it is found.
        const std::size_t count = stepCount(current);
        for (std::size_t step = 0; step < count; ++step) {
            const ZRPathTile* next = neighbour(current, step);
            if (!next->blocked)
                visitNeighbour(current, indexOf(*next), stepCost(*next, step, rule), *goal);
        }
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
        const ZRPathTile* next = neighbour(*here, step);
        if (!next->blocked)
            steps[taken++] = ZRPathStep{next, stepCost(*next, step, rule)};
    }
    return taken;
}

// The parts of a search are inline: the search calls them for every tile it expands or every
// step it weighs.
inline std::size_t ZRPathFinder::stepCount(const ZRPathTile& tile)
{
    return tile.cornersClosed ? StraightSteps : MaxSteps;
}

inline int ZRPathFinder::stepCost(const ZRPathTile& next, std::size_t step, const ZRPathStepRule& rule)
{
    const bool free = rule.freeObjectType != 0 && next.objectType == rule.freeObjectType;
    return rule.paysExtraCost && !free ? kSteps[step].cost + next.extraCost : kSteps[step].cost;
}

inline void ZRPathFinder::visitNeighbour(ZRPathTile& current, std::size_t index, int stepCost, const ZRPathTile& goal)
{
    const TileMark& mark = marks_[index];
    if (mark.stamp == closedStamp_)
        return;
    ZRPathTile& tile = grid_[index];
    const int cost = current.g + stepCost;
    if (mark.stamp == openStamp_) {
        // Only a fallen f puts it in again, as the newest of its f.
        if (cost >= tile.g)
            return;
    } else {
        // First met in this search: its search values are all set here.
        tile.h = std::abs(tile.x - goal.x) + std::abs(tile.y - goal.y);
    }
    tile.g = cost;
    tile.parent = &current;
    insertInOpen(tile, index);
}

void ZRPathFinder::resetSearch()
{
    for (std::size_t stack = 0; stack < highestStack_; ++stack)
        stacks_[stack].clear();
    lowestStack_ = 0;
    highestStack_ = 0;
    open_.clear();
    nextOrder_ = 0;
    if (closedStamp_ > UINT32_MAX - 2) {
        // The stamps ran out: no tile may look met in the new search.
        for (TileMark& mark : marks_)
            mark.stamp = 0;
        closedStamp_ = 1;
    }
    openStamp_ = closedStamp_ + 1;
    closedStamp_ = openStamp_ + 1;
}

bool ZRPathFinder::expandsLater(const OpenEntry& a, const OpenEntry& b)
{
    if (a.f != b.f)
        return a.f > b.f;
    return a.order < b.order;
}

inline void ZRPathFinder::insertInOpen(const ZRPathTile& tile, std::size_t index)
{
    const uint32_t order = nextOrder_++;
    TileMark& mark = marks_[index];
    mark.order = order;
    mark.stamp = openStamp_;
    const OpenEntry entry{tile.f(), order, static_cast<uint32_t>(index)};
    const long long offset = static_cast<long long>(entry.f) - firstStackedF_;
    if (offset >= 0 && offset < static_cast<long long>(StackedFs)) {
        const auto stack = static_cast<std::size_t>(offset);
        stacks_[stack].push_back(entry);
        lowestStack_ = std::min(lowestStack_, stack);
        highestStack_ = std::max(highestStack_, stack + 1);
        return;
    }
    insertInHeap(entry);
}

void ZRPathFinder::insertInHeap(const OpenEntry& entry)
{
    open_.push_back(entry);
    std::push_heap(open_.begin(), open_.end(), expandsLater);
}

inline bool ZRPathFinder::takeFirstEntry(OpenEntry& entry)
{
    while (lowestStack_ < highestStack_ && stacks_[lowestStack_].empty())
        ++lowestStack_;
    const bool stacked = lowestStack_ < highestStack_;
    // An f is either stacked or in the heap, so the two never hold the same f.
    if (stacked && (open_.empty() || stacks_[lowestStack_].back().f < open_.front().f)) {
        entry = stacks_[lowestStack_].back();
        stacks_[lowestStack_].pop_back();
        return true;
    }
    return takeFromHeap(entry);
}

bool ZRPathFinder::takeFromHeap(OpenEntry& entry)
{
    if (open_.empty())
        return false;
    std::pop_heap(open_.begin(), open_.end(), expandsLater);
    entry = open_.back();
    open_.pop_back();
    return true;
}

inline bool ZRPathFinder::takeFirstOpen(std::size_t& index)
{
    OpenEntry entry{};
    while (takeFirstEntry(entry)) {
        TileMark& mark = marks_[entry.index];
        if (mark.stamp == openStamp_ && mark.order == entry.order) {
            mark.stamp = closedStamp_;
            index = entry.index;
            return true;
        }
    }
    return false;
}

std::vector<ZRPathTile*> ZRPathFinder::getPath(ZRPathTile* goal) const
{
    std::vector<ZRPathTile*> path;
    for (ZRPathTile* tile = goal; tile->parent; tile = tile->parent)
        path.push_back(tile);
    std::reverse(path.begin(), path.end());
    // Start and goal are one tile: that tile is the path.
    if (path.empty())
        path.push_back(goal);
    return path;
}
