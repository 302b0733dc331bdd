#include "Role/ZRPathFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Map/ZRPathFinderDelegate.h"
#include "engine/base/Log.h"

ZRPathFinder::ZRPathFinder(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      grid_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)), marks_(grid_.size()),
      stacks_(StackedFs)
{
    if (width <= 0 || height <= 0)
        eng::logError("ZRPathFinder: a grid of %d by %d tiles has no tiles", width, height);
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y)
            grid_[static_cast<std::size_t>(x) * height_ + y].init(x, y);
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
    const std::size_t startIndex = indexOf(*start);
    marks_[startIndex].search = search_;
    start->g = 0;
    start->h = 0;
    start->parent = nullptr;
    // The stacks count from the start's f, the first f of the search.
    firstStackedF_ = start->f();
    insertInOpen(*start, startIndex);
    const ZRPathStepRule rule = delegate_->stepRuleOf(walkingUnitType_);
    ZRPathStep steps[MaxSteps];
    std::size_t index = 0;
    while (takeFirstOpen(index)) {
        ZRPathTile& current = grid_[index];
        if (&current == goal)
            return getPath(goal);
        const std::size_t count = stepsFrom(current, rule, steps);
        for (std::size_t step = 0; step < count; ++step)
            visitNeighbour(current, indexOf(*steps[step].tile), steps[step].cost, *goal);
    }
    return {};
}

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

int extraCostFor(const ZRPathTile& tile, const ZRPathStepRule& rule)
{
    const bool free = rule.freeObjectType != 0 && tile.objectType == rule.freeObjectType;
    return rule.paysExtraCost && !free ? tile.extraCost : 0;
}

} // namespace

std::size_t ZRPathFinder::stepsFrom(const ZRPathTile& tile, const ZRPathStepRule& rule, ZRPathStep (&steps)[MaxSteps]) const
{
    // Up, left, down, right, then the corners.
    static constexpr StepOffset kSteps[MaxSteps] = {{0, -1, StraightStepCost}, {-1, 0, StraightStepCost},
                                                   {0, 1, StraightStepCost},  {1, 0, StraightStepCost},
                                                   {-1, -1, DiagonalStepCost}, {1, -1, DiagonalStepCost},
                                                   {1, 1, DiagonalStepCost},  {-1, 1, DiagonalStepCost}};
    const ZRPathTile* here = getTile(tile.x, tile.y);
    if (!here)
        return 0;
    const std::size_t count = here->cornersClosed ? 4 : MaxSteps;
    // Away from the grid's edge every neighbour is on the grid, a fixed distance away in the
    // column-major grid: no bounds to check.
    const bool inside = tile.x > 0 && tile.y > 0 && tile.x < width_ - 1 && tile.y < height_ - 1;
    std::size_t taken = 0;
    for (std::size_t step = 0; step < count; ++step) {
        const StepOffset& offset = kSteps[step];
        const ZRPathTile* next = inside ? here + (offset.dx * height_ + offset.dy) : getTile(tile.x + offset.dx, tile.y + offset.dy);
        if (next && !next->blocked)
            steps[taken++] = ZRPathStep{next, offset.cost + extraCostFor(*next, rule)};
    }
    return taken;
}

// The steps of a search are inline: only findPath calls them, once per neighbour or per
// expanded tile.
inline void ZRPathFinder::visitNeighbour(ZRPathTile& current, std::size_t index, int stepCost, const ZRPathTile& goal)
{
    TileMark& mark = marks_[index];
    if (mark.search != search_) {
        // First met in this search: its search values are all set below.
        mark.search = search_;
        mark.state = ListState::None;
    }
    if (mark.state == ListState::Closed)
        return;
    ZRPathTile& neighbour = grid_[index];
    const int cost = current.g + stepCost;
    if (mark.state == ListState::Open) {
        if (cost >= neighbour.g)
            return;
        // Its f has fallen: it is inserted again, as the newest of its f.
        neighbour.g = cost;
        neighbour.parent = &current;
        insertInOpen(neighbour, index);
        return;
    }
    neighbour.g = cost;
    neighbour.h = std::abs(neighbour.x - goal.x) + std::abs(neighbour.y - goal.y);
    neighbour.parent = &current;
    insertInOpen(neighbour, index);
}

void ZRPathFinder::resetSearch()
{
    for (std::size_t stack = 0; stack < highestStack_; ++stack)
        stacks_[stack].clear();
    lowestStack_ = 0;
    highestStack_ = 0;
    open_.clear();
    nextOrder_ = 0;
    if (++search_ == 0) {
        // The numbers wrapped: no tile may look met in the new search.
        for (TileMark& mark : marks_)
            mark.search = 0;
        search_ = 1;
    }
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
    mark.state = ListState::Open;
    const OpenEntry entry{tile.f(), order, static_cast<uint32_t>(index)};
    const long long offset = static_cast<long long>(entry.f) - firstStackedF_;
    if (offset >= 0 && offset < static_cast<long long>(StackedFs)) {
        const auto stack = static_cast<std::size_t>(offset);
        stacks_[stack].push_back(entry);
        lowestStack_ = std::min(lowestStack_, stack);
        highestStack_ = std::max(highestStack_, stack + 1);
        return;
    }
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
        if (mark.state == ListState::Open && mark.order == entry.order) {
            mark.state = ListState::Closed;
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
