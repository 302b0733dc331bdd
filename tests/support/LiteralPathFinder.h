#pragma once

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Role/ZRPathStepRule.h"
#include "Role/ZRPathTile.h"

// The path search written the plain way, as the reference the real finder must match tile for
// tile: an open list kept sorted by linear insertion (before the first entry of equal or greater
// f), a closed list searched by scanning, and the grid's step rules (neighbours up, left, down,
// right, then the diagonals, but no diagonal from a tile of closed corners; steps of 10 and 14
// plus the entered tile's extra cost where the walker's rule asks for it; an estimate counting
// tiles). Slow on purpose; tests and benchmarks only.
class LiteralPathFinder {
public:
    LiteralPathFinder(int width, int height);

    ZRPathTile* getTile(int x, int y);
    // The home base's rule (every extra cost paid) until set.
    void setStepRule(const ZRPathStepRule& rule) { rule_ = rule; }

    // The tiles from the first after the start to the goal, as (x, y); the start alone when
    // start and goal are one tile; empty when the goal cannot be reached.
    std::vector<std::pair<int, int>> findPath(int x1, int y1, int x2, int y2);

private:
    std::vector<ZRPathTile*> walkableTiles(const ZRPathTile& tile);
    int passCost(const ZRPathTile& from, const ZRPathTile& to) const;
    static int computeHScore(const ZRPathTile& from, const ZRPathTile& to);
    void insertInOpen(ZRPathTile* tile);
    void removeFromOpen(ZRPathTile* tile);
    bool isOpen(const ZRPathTile* tile) const;
    bool isClosed(const ZRPathTile* tile) const;

    int width_;
    int height_;
    std::vector<ZRPathTile> grid_;
    std::vector<ZRPathTile*> open_;
    std::vector<ZRPathTile*> closed_;
    ZRPathStepRule rule_;
};

inline LiteralPathFinder::LiteralPathFinder(int width, int height)
    : width_(width), height_(height), grid_(static_cast<std::size_t>(width) * height)
{
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            grid_[static_cast<std::size_t>(x) * height + y].init(x, y);
    }
}

inline ZRPathTile* LiteralPathFinder::getTile(int x, int y)
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return nullptr;
    return &grid_[static_cast<std::size_t>(x) * height_ + y];
}

inline std::vector<std::pair<int, int>> LiteralPathFinder::findPath(int x1, int y1, int x2, int y2)
{
    ZRPathTile* start = getTile(x1, y1);
    ZRPathTile* goal = getTile(x2, y2);
    if (!start || !goal)
        return {};
    open_.clear();
    closed_.clear();
    for (ZRPathTile& tile : grid_) {
        tile.g = 0;
        tile.h = 0;
        tile.parent = nullptr;
    }
    insertInOpen(start);
    while (!open_.empty()) {
        ZRPathTile* current = open_.front();
        closed_.push_back(current);
        removeFromOpen(current);
        if (current == goal) {
            std::vector<std::pair<int, int>> path;
            for (const ZRPathTile* tile = goal; tile->parent; tile = tile->parent)
                path.emplace_back(tile->x, tile->y);
            std::reverse(path.begin(), path.end());
            if (path.empty())
                path.emplace_back(goal->x, goal->y);
            return path;
        }
        for (ZRPathTile* neighbour : walkableTiles(*current)) {
            if (isClosed(neighbour))
                continue;
            const int cost = passCost(*current, *neighbour);
            if (isOpen(neighbour)) {
                if (current->g + cost < neighbour->g) {
                    neighbour->g = current->g + cost;
                    neighbour->parent = current;
                    removeFromOpen(neighbour);
                    insertInOpen(neighbour);
                }
            } else {
                neighbour->g = current->g + cost;
                neighbour->h = computeHScore(*neighbour, *goal);
                neighbour->parent = current;
                insertInOpen(neighbour);
            }
        }
    }
    return {};
}

inline std::vector<ZRPathTile*> LiteralPathFinder::walkableTiles(const ZRPathTile& tile)
{
    static constexpr int kSteps[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<ZRPathTile*> neighbours;
    for (const auto& step : kSteps) {
        const bool diagonal = step[0] != 0 && step[1] != 0;
        if (diagonal && tile.cornersClosed)
            continue;
        ZRPathTile* neighbour = getTile(tile.x + step[0], tile.y + step[1]);
        if (neighbour && !neighbour->blocked)
            neighbours.push_back(neighbour);
    }
    return neighbours;
}

inline int LiteralPathFinder::passCost(const ZRPathTile& from, const ZRPathTile& to) const
{
    const int step = from.x == to.x || from.y == to.y ? 10 : 14;
    if (!rule_.paysExtraCost)
        return step;
    if (rule_.freeObjectType != 0 && to.objectType == rule_.freeObjectType)
        return step;
    return step + to.extraCost;
}

inline int LiteralPathFinder::computeHScore(const ZRPathTile& from, const ZRPathTile& to)
{
    return std::abs(from.x - to.x) + std::abs(from.y - to.y);
}

inline void LiteralPathFinder::insertInOpen(ZRPathTile* tile)
{
    auto at = open_.begin();
    while (at != open_.end() && (*at)->f() < tile->f())
        ++at;
    open_.insert(at, tile);
}

inline void LiteralPathFinder::removeFromOpen(ZRPathTile* tile)
{
    const auto at = std::find(open_.begin(), open_.end(), tile);
    if (at != open_.end())
        open_.erase(at);
}

inline bool LiteralPathFinder::isOpen(const ZRPathTile* tile) const
{
    return std::find(open_.begin(), open_.end(), tile) != open_.end();
}

inline bool LiteralPathFinder::isClosed(const ZRPathTile* tile) const
{
    return std::find(closed_.begin(), closed_.end(), tile) != closed_.end();
}
