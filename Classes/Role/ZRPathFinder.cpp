#include "Role/ZRPathFinder.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "Map/ZRPathFinderDelegate.h"
#include "engine/base/Log.h"

ZRPathFinder::ZRPathFinder(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      grid_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)), listState_(grid_.size()),
      searchOf_(grid_.size()), openOrder_(grid_.size()), stacks_(StackedFs)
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
    stateOf(*start, indexOf(*start));
    insertInOpen(start);
    while (ZRPathTile* current = takeFirstOpen()) {
        insertInClose(current);
        if (current == goal)
            return getPath(goal);
        neighbours_.clear();
        delegate_->walkableTiles(*current, neighbours_);
        for (const ZRPathTile* neighbour : neighbours_) {
            if (ZRPathTile* tile = ownTile(neighbour))
                visitNeighbour(current, tile, goal);
        }
    }
    return {};
}

ZRPathTile* ZRPathFinder::ownTile(const ZRPathTile* view)
{
    // The delegate hands out read-only views of our own tiles; any other tile stands for
    // ours of the same place.
    if (!view)
        return nullptr;
    const std::less_equal<const ZRPathTile*> atOrBefore;
    if (atOrBefore(grid_.data(), view) && !atOrBefore(grid_.data() + grid_.size(), view))
        return &grid_[static_cast<std::size_t>(view - grid_.data())];
    return getTile(view->x, view->y);
}

ZRPathFinder::ListState& ZRPathFinder::stateOf(ZRPathTile& tile, std::size_t index)
{
    if (searchOf_[index] != search_) {
        searchOf_[index] = search_;
        listState_[index] = ListState::None;
        tile.g = 0;
        tile.h = 0;
        tile.parent = nullptr;
    }
    return listState_[index];
}

void ZRPathFinder::visitNeighbour(ZRPathTile* current, ZRPathTile* neighbour, const ZRPathTile* goal)
{
    const ListState state = stateOf(*neighbour, indexOf(*neighbour));
    if (state == ListState::Closed)
        return;
    const int cost = current->g + delegate_->passCost(*current, *neighbour);
    if (state == ListState::Open) {
        if (cost >= neighbour->g)
            return;
        // Its f has fallen: it is inserted again, as the newest of its f.
        neighbour->g = cost;
        neighbour->parent = current;
        insertInOpen(neighbour);
        return;
    }
    neighbour->g = cost;
    neighbour->h = delegate_->computeHScore(*neighbour, *goal);
    neighbour->parent = current;
    insertInOpen(neighbour);
}

void ZRPathFinder::resetSearch()
{
    for (std::size_t stack = 0; stack < highestStack_; ++stack)
        stacks_[stack].clear();
    stacksPlaced_ = false;
    lowestStack_ = 0;
    highestStack_ = 0;
    open_.clear();
    nextOrder_ = 0;
    if (++search_ == 0) {
        // The numbers wrapped: no tile may look met in the new search.
        std::fill(searchOf_.begin(), searchOf_.end(), 0);
        search_ = 1;
    }
}

bool ZRPathFinder::expandsLater(const OpenEntry& a, const OpenEntry& b)
{
    if (a.f != b.f)
        return a.f > b.f;
    return a.order < b.order;
}

void ZRPathFinder::insertInOpen(ZRPathTile* tile)
{
    const std::size_t index = indexOf(*tile);
    const uint32_t order = nextOrder_++;
    openOrder_[index] = order;
    listState_[index] = ListState::Open;
    const OpenEntry entry{tile->f(), order, tile};
    if (!stacksPlaced_) {
        stacksPlaced_ = true;
        firstStackedF_ = entry.f;
    }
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

bool ZRPathFinder::takeFirstEntry(OpenEntry& entry)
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

ZRPathTile* ZRPathFinder::takeFirstOpen()
{
    OpenEntry entry{};
    while (takeFirstEntry(entry)) {
        const std::size_t index = indexOf(*entry.tile);
        if (listState_[index] == ListState::Open && openOrder_[index] == entry.order) {
            listState_[index] = ListState::None;
            return entry.tile;
        }
    }
    return nullptr;
}

void ZRPathFinder::insertInClose(ZRPathTile* tile)
{
    listState_[indexOf(*tile)] = ListState::Closed;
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
