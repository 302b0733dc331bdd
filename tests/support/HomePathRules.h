#pragma once

#include <cstdlib>
#include <vector>

#include "Map/ZRPathFinderDelegate.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"

// The home base's rules for a path finder: straight steps 10, diagonals 14, plus the entered
// tile's extra cost; the estimate counts tiles. It makes itself the finder's delegate.
class HomePathRules : public ZRPathFinderDelegate {
public:
    explicit HomePathRules(ZRPathFinder& finder) : finder_(finder) { finder_.setDelegate(this); }

    bool isValidTile(const ZRPathTile& tile) override { return !tile.blocked; }
    void walkableTiles(const ZRPathTile& tile, std::vector<ZRPathStep>& steps) override
    {
        static constexpr int kSteps[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& step : kSteps) {
            const ZRPathTile* neighbour = finder_.getTile(tile.x + step[0], tile.y + step[1]);
            if (neighbour && isValidTile(*neighbour))
                steps.push_back(ZRPathStep{neighbour, passCost(tile, *neighbour)});
        }
    }
    static int passCost(const ZRPathTile& from, const ZRPathTile& to)
    {
        return (from.x == to.x || from.y == to.y ? 10 : 14) + to.extraCost;
    }
    int computeHScore(const ZRPathTile& from, const ZRPathTile& to) override
    {
        return std::abs(from.x - to.x) + std::abs(from.y - to.y);
    }

private:
    ZRPathFinder& finder_;
};
