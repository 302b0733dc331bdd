#pragma once

#include <cstdint>
#include <vector>

#include "Map/ZRGrid.h"
#include "Map/ZRGridDirection.h"
#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapCoordinate.h"

// Traces the outlines of the marked tiles of a tile array: lists of grid corner points
// that run around each connected group of marked tiles and around the holes inside such
// groups. The map scene makes one finder per flash of the no-deploy zone, calls findBorder
// once and draws what getResult holds.
//
// The walk recurses once per step from tile to tile, so its depth can reach the number of
// marked tiles (1936 on a 44 by 44 map); each step keeps only a small frame.
class ZRBorderFinder {
public:
    using PointList = std::vector<ZRMapCoordinate>;

    ZRBorderFinder() = default;

    // marks is a tile array of bytes (see ZRTileArray.h) of the given size; a tile is
    // marked when its byte is not 0. Replaces the result. Normally it holds one list per
    // scanned tile that still had a side to deal with: most lists are empty, and each
    // non-empty one is a closed outline without its first point repeated (one extra point
    // may stay on its closing side). When that walk misses or repeats part of the border,
    // as thin or pinched zones make it do, the result is instead one outline per closed
    // loop of border edges. Either way the outlines, drawn as closed polygons, cover every
    // border side exactly once. A null array or an empty size gives an empty result.
    void findBorder(void* const* marks, const ZRMapAreaSize& gridSize);

    const std::vector<PointList>& getResult() const { return result_; }

    // Appends a corner to an outline, merging straight runs as the points arrive; drops
    // the final point when it comes back to the first one (the outline has closed).
    static void addPoint(const ZRMapCoordinate& point, PointList& list);

private:
    void scanGrid(ZRGrid& cell);
    // The tile walk ends a trace as soon as it steps back onto a tile of its own path, so
    // thin or pinched groups can come out as fragments or half outlines. These check the
    // result against the border sides and, when it is wrong, trace it again edge by edge.
    bool resultCoversBorderOnce() const;
    bool coverSegment(const ZRMapCoordinate& from, const ZRMapCoordinate& to, std::vector<uint8_t>& coverage) const;
    bool coverUnitEdge(int x, int y, bool horizontal, std::vector<uint8_t>& coverage) const;
    void traceBorderEdges();
    bool isBorderEdge(const ZRMapCoordinate& vertex, ZR_GRID_MOVE_DIRECTION heading) const;
    int countBorderSides() const;

    // Walks with the unmarked space at the left hand; used for a group's outer outline.
    void outerProcessGrid(ZRGrid& cell, PointList& list, ZR_GRID_MOVE_DIRECTION direction, int depth);
    // The mirror walk with the unmarked space at the right hand; used for holes.
    void innerProcessGrid(ZRGrid& cell, PointList& list, ZR_GRID_MOVE_DIRECTION direction, int depth);

    // The marked cell at that offset inside the grid, or null. ZR_GRID_NEIGHBOR_ALL_FOUR and
    // unknown codes give null.
    ZRGrid* neighbor(const ZRGrid& cell, ZR_GRID_NEIGHBOR code) const;
    ZRGrid* neighbor(const ZRGrid& cell, ZR_GRID_MOVE_DIRECTION direction) const;
    // For ZR_GRID_NEIGHBOR_ALL_FOUR, whether all four side neighbours exist.
    bool neighborExist(const ZRGrid& cell, ZR_GRID_NEIGHBOR code) const;
    // Visits the side of the cell and the touching side of its neighbour across it.
    void visitSharedEdge(ZRGrid& cell, ZR_GRID_EDGE edge, ZRGrid& other, ZR_GRID_EDGE otherEdge);
    void addCorner(const ZRGrid& cell, ZR_GRID_ANGLE angle, PointList& list);
    void clearLoop();

    ZRGrid& cellAt(int x, int y) const;
    bool isMarked(int x, int y) const;

    void** grids_ = nullptr;
    void* const* marks_ = nullptr;
    ZRMapAreaSize gridSize_;
    // Set when a walk steps back onto a tile already on its path; read while unwinding.
    ZRGrid* loopGrid_ = nullptr;
    ZRGrid* loopFromGrid_ = nullptr;
    std::vector<PointList> result_;
};
