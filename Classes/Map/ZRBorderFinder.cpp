/*
 * Turns a grid of marked tiles into closed outlines, given as lists of corner points around marked
 * areas and their holes. findBorder first lets scanGrid walk recursively from tile to tile, with
 * pathMark and loopGrid_ carrying the state of the walk. It then checks that each side between a
 * marked and an unmarked tile is drawn exactly once; if not, traceBorderEdges discards the lists
 * and rebuilds them from unit edges. In all of this y grows downward, and tile (x, y) lies between
 * the corners (x, y) and (x + 1, y + 1).
 */
#include "Map/ZRBorderFinder.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "Map/ZRTileArray.h"

namespace {

struct Offset {
    int dx;
    int dy;
};

// Offsets by neighbour code; code 5 (all four) and unknown codes have none.
bool offsetOf(ZR_GRID_NEIGHBOR code, Offset& offset)
{
    switch (code) {
    case ZR_GRID_NEIGHBOR_LEFT:
        offset = {-1, 0};
        return true;
    case ZR_GRID_NEIGHBOR_TOP:
        offset = {0, -1};
        return true;
    case ZR_GRID_NEIGHBOR_RIGHT:
        offset = {1, 0};
        return true;
    case ZR_GRID_NEIGHBOR_BOTTOM:
        offset = {0, 1};
        return true;
    case ZR_GRID_NEIGHBOR_BOTTOM_LEFT:
        offset = {-1, 1};
        return true;
    case ZR_GRID_NEIGHBOR_TOP_LEFT:
        offset = {-1, -1};
        return true;
    case ZR_GRID_NEIGHBOR_TOP_RIGHT:
        offset = {1, -1};
        return true;
    case ZR_GRID_NEIGHBOR_BOTTOM_RIGHT:
        offset = {1, 1};
        return true;
    default:
        return false;
    }
}

// A unit edge of the grid, named by the corner it leaves and its heading. The tile on its
// right hand is the marked one when the edge lies on a border.
struct UnitEdge {
    int rightX;
    int rightY;
    int leftX;
    int leftY;
    // The side of the right-hand tile that the edge is.
    ZR_GRID_EDGE side;
};

// From corner (3, 2) heading right, the edge is the top of tile (3, 2) with tile (3, 1) on the
// left; heading left it is the bottom of tile (2, 1) with (2, 2) on the left. Either tile may lie
// outside the grid, where isMarked counts it as unmarked.
UnitEdge unitEdge(const ZRMapCoordinate& vertex, ZR_GRID_MOVE_DIRECTION heading)
{
    const int x = vertex.x;
    const int y = vertex.y;
    switch (heading) {
    case ZR_GRID_MOVE_RIGHT:
        return {x, y, x, y - 1, ZR_GRID_EDGE_TOP};
    case ZR_GRID_MOVE_DOWN:
        return {x - 1, y, x, y, ZR_GRID_EDGE_RIGHT};
    case ZR_GRID_MOVE_LEFT:
        return {x - 1, y - 1, x - 1, y, ZR_GRID_EDGE_BOTTOM};
    default:
        return {x, y - 1, x - 1, y - 1, ZR_GRID_EDGE_LEFT};
    }
}

ZRMapCoordinate stepFrom(const ZRMapCoordinate& vertex, ZR_GRID_MOVE_DIRECTION heading)
{
    switch (heading) {
    case ZR_GRID_MOVE_RIGHT:
        return {vertex.x + 1, vertex.y};
    case ZR_GRID_MOVE_DOWN:
        return {vertex.x, vertex.y + 1};
    case ZR_GRID_MOVE_LEFT:
        return {vertex.x - 1, vertex.y};
    default:
        return {vertex.x, vertex.y - 1};
    }
}

// The corner and heading from which a side of tile (x, y) is walked with the tile on the
// right hand, the way the outer outlines run.
void startOfSide(int x, int y, ZR_GRID_EDGE side, ZRMapCoordinate& vertex, ZR_GRID_MOVE_DIRECTION& heading)
{
    switch (side) {
    case ZR_GRID_EDGE_TOP:
        vertex = {x, y};
        heading = ZR_GRID_MOVE_RIGHT;
        break;
    case ZR_GRID_EDGE_RIGHT:
        vertex = {x + 1, y};
        heading = ZR_GRID_MOVE_DOWN;
        break;
    case ZR_GRID_EDGE_BOTTOM:
        vertex = {x + 1, y + 1};
        heading = ZR_GRID_MOVE_LEFT;
        break;
    default:
        vertex = {x, y + 1};
        heading = ZR_GRID_MOVE_UP;
        break;
    }
}

constexpr ZR_GRID_EDGE kSidesInWalkOrder[] = {
    ZR_GRID_EDGE_TOP, ZR_GRID_EDGE_RIGHT, ZR_GRID_EDGE_BOTTOM, ZR_GRID_EDGE_LEFT};

ZR_GRID_EDGE oppositeSide(ZR_GRID_EDGE side)
{
    return static_cast<ZR_GRID_EDGE>((side + 2) % 4);
}

} // namespace

// Replaces the previous result. marks is read as marks[x][y], one byte per tile, and must stay
// valid for the whole call; it is not copied. Null marks, an empty grid or a failed allocation
// leave the result empty.
void ZRBorderFinder::findBorder(void* const* marks, const ZRMapAreaSize& gridSize)
{
    result_.clear();
    clearLoop();
    if (!marks || gridSize.w == 0 || gridSize.h == 0)
        return;
    grids_ = new2DArray(gridSize.w, gridSize.h, sizeof(ZRGrid));
    if (!grids_)
        return;
    marks_ = marks;
    gridSize_ = gridSize;
    for (uint32_t i = 0; i < gridSize.w; ++i) {
        ZRGrid* row = static_cast<ZRGrid*>(grids_[i]);
        for (uint32_t j = 0; j < gridSize.h; ++j)
            new (&row[j]) ZRGrid(static_cast<int32_t>(i), static_cast<int32_t>(j));
    }

    // Columns go from left to right and each from the top down, so the first tile reached in an
    // area of side-connected tiles has no marked tile to its left or above it. That is what lets
    // scanGrid start the outer walk there heading right.
    for (uint32_t i = 0; i < gridSize.w; ++i) {
        for (uint32_t j = 0; j < gridSize.h; ++j) {
            if (isMarked(static_cast<int>(i), static_cast<int>(j)))
                scanGrid(cellAt(static_cast<int>(i), static_cast<int>(j)));
        }
    }

    // ZRGrid is trivially destructible, so freeing the rows ends the cells.
    delete2DArray(gridSize.w, grids_);
    grids_ = nullptr;
    // A hole walk can leave loopFromGrid_ set, and it would point into the cells just freed.
    clearLoop();

    // The check and the tracer read the marks but not the cells, so the cells can be gone by now
    // while marks_ has to last until both are done.
    if (!resultCoversBorderOnce())
        traceBorderEdges();
    marks_ = nullptr;
}

// Visit state left by earlier tiles decides what happens here, so the tiles must come in
// findBorder's order. A tile with a side still unvisited adds one list to the result, even an
// empty one if no walk was started.
void ZRBorderFinder::scanGrid(ZRGrid& cell)
{
    ZRGridVisitState& state = cell.visitState;
    if (state.allEdgeVisited())
        return;

    PointList list;
    if (neighborExist(cell, ZR_GRID_NEIGHBOR_ALL_FOUR)) {
        // An inner tile has no side on any outline.
        state.visitEdge(ZR_GRID_EDGE_ALL);
        neighbor(cell, ZR_GRID_NEIGHBOR_LEFT)->visitState.visitEdge(ZR_GRID_EDGE_RIGHT);
        neighbor(cell, ZR_GRID_NEIGHBOR_TOP)->visitState.visitEdge(ZR_GRID_EDGE_BOTTOM);
        neighbor(cell, ZR_GRID_NEIGHBOR_RIGHT)->visitState.visitEdge(ZR_GRID_EDGE_LEFT);
        neighbor(cell, ZR_GRID_NEIGHBOR_BOTTOM)->visitState.visitEdge(ZR_GRID_EDGE_TOP);
    } else if (state.neverVisitedEdge()) {
        outerProcessGrid(cell, list, ZR_GRID_MOVE_RIGHT, 0);
    } else {
        // Sides shared with a marked neighbour lie on no outline. Across the left neighbour
        // it is the cell's right side that gets marked, which also leaves this cell's hole
        // walk to later tiles; the outlines that come out depend on this order.
        if (!state.edgeVisted(ZR_GRID_EDGE_LEFT)) {
            if (ZRGrid* left = neighbor(cell, ZR_GRID_NEIGHBOR_LEFT))
                visitSharedEdge(cell, ZR_GRID_EDGE_RIGHT, *left, ZR_GRID_EDGE_RIGHT);
        }
        if (!state.edgeVisted(ZR_GRID_EDGE_TOP)) {
            if (ZRGrid* top = neighbor(cell, ZR_GRID_NEIGHBOR_TOP))
                visitSharedEdge(cell, ZR_GRID_EDGE_TOP, *top, ZR_GRID_EDGE_BOTTOM);
        }
        // An open right side not yet visited starts a hole walk. Heading up puts that side on the
        // right hand, where innerProcessGrid looks first.
        if (!state.edgeVisted(ZR_GRID_EDGE_RIGHT)) {
            if (ZRGrid* right = neighbor(cell, ZR_GRID_NEIGHBOR_RIGHT))
                visitSharedEdge(cell, ZR_GRID_EDGE_RIGHT, *right, ZR_GRID_EDGE_LEFT);
            else
                innerProcessGrid(cell, list, ZR_GRID_MOVE_UP, 0);
        }
        if (!state.edgeVisted(ZR_GRID_EDGE_BOTTOM)) {
            if (ZRGrid* bottom = neighbor(cell, ZR_GRID_NEIGHBOR_BOTTOM))
                visitSharedEdge(cell, ZR_GRID_EDGE_BOTTOM, *bottom, ZR_GRID_EDGE_TOP);
        }
    }
    result_.push_back(std::move(list));
}

// Enters a tile and tries its left, forward and right sides in that order. A marked neighbour is
// walked into, and an open side adds its two corners, so the corners come out clockwise. The list
// is shared by the whole recursion, and depth is 0 just for the starting tile. Recursion can go as
// deep as the number of tiles on the path.
void ZRBorderFinder::outerProcessGrid(ZRGrid& cell, PointList& list, ZR_GRID_MOVE_DIRECTION direction, int depth)
{
    // pathMark is set while a tile is on the current path and reset when its call ends, so meeting
    // a set one means the walk has closed a circle. The tile and the one it was entered from are
    // noted for the callers to unwind to.
    if (cell.pathMark != ZRGrid::kNotOnPath) {
        loopGrid_ = &cell;
        loopFromGrid_ = neighbor(cell, backwardDirection(direction));
        return;
    }
    cell.pathMark = depth;
    cell.visitState.visitEdge(backwardEdge(direction));
    cell.visitState.visitEdge(leftHandEdge(direction));

    const ZR_GRID_MOVE_DIRECTION left = leftHandDirection(direction);
    if (ZRGrid* next = neighbor(cell, left)) {
        outerProcessGrid(*next, list, left, depth + 1);
    } else {
        addCorner(cell, leftHandDownPoint(direction), list);
        addCorner(cell, leftHandUpPoint(direction), list);
    }

    const ZR_GRID_MOVE_DIRECTION right = rightHandDirection(direction);
    // The left branch ended in a loop. Tiles between its end and the loop tile return at once,
    // leaving their other sides alone; the loop tile stops the unwinding by clearing the loop.
    if (loopGrid_) {
        if (loopGrid_ == &cell) {
            if (loopFromGrid_ == neighbor(cell, direction)) {
                // The loop closed from straight ahead: the walk goes on around the right.
                cell.visitState.visitEdge(forwardEdge(direction));
                cell.visitState.visitEdge(rightHandEdge(direction));
                if (ZRGrid* next = neighbor(cell, right)) {
                    // Cleared before walking on, or the next tile would take the old loop for its
                    // own and return after its left side.
                    clearLoop();
                    outerProcessGrid(*next, list, right, depth + 1);
                } else {
                    addCorner(cell, rightHandUpPoint(direction), list);
                    addCorner(cell, rightHandDownPoint(direction), list);
                    clearLoop();
                }
            } else {
                cell.visitState.visitEdge(rightHandEdge(direction));
                clearLoop();
            }
        }
        cell.pathMark = ZRGrid::kNotOnPath;
        return;
    }

    cell.visitState.visitEdge(forwardEdge(direction));
    if (ZRGrid* next = neighbor(cell, direction)) {
        outerProcessGrid(*next, list, direction, depth + 1);
    } else {
        addCorner(cell, leftHandUpPoint(direction), list);
        addCorner(cell, rightHandUpPoint(direction), list);
    }

    if (loopGrid_) {
        if (loopGrid_ == &cell) {
            cell.visitState.visitEdge(rightHandEdge(direction));
            addCorner(cell, rightHandDownPoint(direction), list);
            // The starting tile has no tile behind it on the path, so its rear left corner is
            // added here as well to finish the outline.
            if (cell.pathMark == 0)
                addCorner(cell, leftHandDownPoint(direction), list);
            clearLoop();
        }
        cell.pathMark = ZRGrid::kNotOnPath;
        return;
    }

    cell.visitState.visitEdge(rightHandEdge(direction));
    if (ZRGrid* next = neighbor(cell, right)) {
        outerProcessGrid(*next, list, right, depth + 1);
    } else {
        addCorner(cell, rightHandUpPoint(direction), list);
        addCorner(cell, rightHandDownPoint(direction), list);
    }
    cell.pathMark = ZRGrid::kNotOnPath;
}

// Mirror image of outerProcessGrid for holes: right, forward, then left, keeping the open side on
// the right hand. It takes a simpler way out of a loop: when the right or forward branch reports
// one, the tile returns without trying its further sides, even if it is the loop tile itself.
void ZRBorderFinder::innerProcessGrid(ZRGrid& cell, PointList& list, ZR_GRID_MOVE_DIRECTION direction, int depth)
{
    if (cell.pathMark != ZRGrid::kNotOnPath) {
        loopGrid_ = &cell;
        loopFromGrid_ = neighbor(cell, backwardDirection(direction));
        return;
    }
    cell.pathMark = depth;
    cell.visitState.visitEdge(backwardEdge(direction));
    cell.visitState.visitEdge(rightHandEdge(direction));

    const ZR_GRID_MOVE_DIRECTION right = rightHandDirection(direction);
    if (ZRGrid* next = neighbor(cell, right)) {
        innerProcessGrid(*next, list, right, depth + 1);
    } else {
        addCorner(cell, rightHandDownPoint(direction), list);
        addCorner(cell, rightHandUpPoint(direction), list);
    }
    // Unwinding a closed hole: only the loop cell is forgotten, its origin stays.
    if (loopGrid_) {
        if (loopGrid_ == &cell)
            loopGrid_ = nullptr;
        cell.pathMark = ZRGrid::kNotOnPath;
        return;
    }

    cell.visitState.visitEdge(forwardEdge(direction));
    if (ZRGrid* next = neighbor(cell, direction)) {
        innerProcessGrid(*next, list, direction, depth + 1);
    } else {
        addCorner(cell, rightHandUpPoint(direction), list);
        addCorner(cell, leftHandUpPoint(direction), list);
    }
    if (loopGrid_) {
        if (loopGrid_ == &cell)
            loopGrid_ = nullptr;
        cell.pathMark = ZRGrid::kNotOnPath;
        return;
    }

    cell.visitState.visitEdge(leftHandEdge(direction));
    const ZR_GRID_MOVE_DIRECTION left = leftHandDirection(direction);
    if (ZRGrid* next = neighbor(cell, left)) {
        innerProcessGrid(*next, list, left, depth + 1);
    } else {
        addCorner(cell, leftHandUpPoint(direction), list);
        addCorner(cell, leftHandDownPoint(direction), list);
    }
    cell.pathMark = ZRGrid::kNotOnPath;
}

// Two tests together prove the result: coverSegment refuses a unit edge that is no border side or
// was drawn before, and the total length must equal the number of border sides. A ring of eight
// tiles around one hole has 12 + 4 = 16 sides, so an outer outline alone covers 12 and fails.
bool ZRBorderFinder::resultCoversBorderOnce() const
{
    // One counter per tile side; every border side must be drawn exactly once.
    std::vector<uint8_t> coverage(static_cast<std::size_t>(gridSize_.w) * gridSize_.h * 4, 0);
    int covered = 0;
    for (const PointList& list : result_) {
        if (list.empty())
            continue;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ZRMapCoordinate& from = list[i];
            // The last point is joined to the first, since the closing segment is not stored.
            const ZRMapCoordinate& to = list[(i + 1) % list.size()];
            if (!coverSegment(from, to, coverage))
                return false;
            covered += std::abs(to.x - from.x) + std::abs(to.y - from.y);
        }
    }
    return covered == countBorderSides();
}

bool ZRBorderFinder::coverSegment(const ZRMapCoordinate& from, const ZRMapCoordinate& to,
                                  std::vector<uint8_t>& coverage) const
{
    const int64_t w = gridSize_.w;
    const int64_t h = gridSize_.h;
    // Points are corners, not tiles, so x may equal the width: a grid 10 wide has corners 0 to 10.
    for (const ZRMapCoordinate& point : {from, to}) {
        if (point.x < 0 || point.y < 0 || point.x > w || point.y > h)
            return false;
    }
    const bool horizontal = from.y == to.y;
    if (from == to || (!horizontal && from.x != to.x))
        return false;
    if (horizontal) {
        for (int x = std::min(from.x, to.x); x < std::max(from.x, to.x); ++x) {
            if (!coverUnitEdge(x, from.y, true, coverage))
                return false;
        }
    } else {
        for (int y = std::min(from.y, to.y); y < std::max(from.y, to.y); ++y) {
            if (!coverUnitEdge(from.x, y, false, coverage))
                return false;
        }
    }
    return true;
}

bool ZRBorderFinder::coverUnitEdge(int x, int y, bool horizontal, std::vector<uint8_t>& coverage) const
{
    const UnitEdge edge = unitEdge({x, y}, horizontal ? ZR_GRID_MOVE_RIGHT : ZR_GRID_MOVE_DOWN);
    const bool rightMarked = isMarked(edge.rightX, edge.rightY);
    if (rightMarked == isMarked(edge.leftX, edge.leftY))
        return false;
    const int tileX = rightMarked ? edge.rightX : edge.leftX;
    const int tileY = rightMarked ? edge.rightY : edge.leftY;
    // The count belongs to the marked tile. If (3, 1) is marked and (3, 2) is not, the edge from
    // (3, 2) to (4, 2) is turned from the top of (3, 2) into the bottom of (3, 1).
    const ZR_GRID_EDGE side = rightMarked ? edge.side : oppositeSide(edge.side);
    uint8_t& count = coverage[(static_cast<std::size_t>(tileX) * gridSize_.h + tileY) * 4 + side];
    // A second hit fails and stops the whole check, so the byte counter cannot overflow.
    return ++count == 1;
}

// Works from the marks alone. Each border edge not yet walked starts a new outline, followed
// corner by corner with the marked tile on the right hand until it returns to its start.
void ZRBorderFinder::traceBorderEdges()
{
    result_.clear();
    std::vector<uint8_t> walked(static_cast<std::size_t>(gridSize_.w) * gridSize_.h * 4, 0);
    const auto walkedFlag = [&](const UnitEdge& edge) -> uint8_t& {
        return walked[(static_cast<std::size_t>(edge.rightX) * gridSize_.h + edge.rightY) * 4 + edge.side];
    };
    // Each border edge lies on exactly one outline, so no walk is longer than this.
    const int maxSteps = countBorderSides();

    for (int x = 0; x < static_cast<int>(gridSize_.w); ++x) {
        for (int y = 0; y < static_cast<int>(gridSize_.h); ++y) {
            if (!isMarked(x, y))
                continue;
            for (ZR_GRID_EDGE side : kSidesInWalkOrder) {
                ZRMapCoordinate start;
                ZR_GRID_MOVE_DIRECTION startHeading = ZR_GRID_MOVE_NONE;
                startOfSide(x, y, side, start, startHeading);
                if (!isBorderEdge(start, startHeading) || walkedFlag(unitEdge(start, startHeading)))
                    continue;

                // Turning toward the marked side first keeps tiles that touch only at a
                // corner on separate outlines.
                PointList list;
                addPoint(start, list);
                ZRMapCoordinate vertex = start;
                ZR_GRID_MOVE_DIRECTION heading = startHeading;
                for (int steps = 0; steps < maxSteps; ++steps) {
                    walkedFlag(unitEdge(vertex, heading)) = 1;
                    vertex = stepFrom(vertex, heading);
                    addPoint(vertex, list);
                    // One of the three always fits. An unmarked tile ahead on the right gives the
                    // right turn, a marked one there with an unmarked tile ahead on the left goes
                    // straight on, and two marked ones give the left turn.
                    for (ZR_GRID_MOVE_DIRECTION turn :
                         {rightHandDirection(heading), heading, leftHandDirection(heading)}) {
                        if (isBorderEdge(vertex, turn)) {
                            heading = turn;
                            break;
                        }
                    }
                    if (vertex == start && heading == startHeading)
                        break;
                }
                result_.push_back(std::move(list));
            }
        }
    }
}

bool ZRBorderFinder::isBorderEdge(const ZRMapCoordinate& vertex, ZR_GRID_MOVE_DIRECTION heading) const
{
    const UnitEdge edge = unitEdge(vertex, heading);
    return isMarked(edge.rightX, edge.rightY) && !isMarked(edge.leftX, edge.leftY);
}

int ZRBorderFinder::countBorderSides() const
{
    int count = 0;
    for (int x = 0; x < static_cast<int>(gridSize_.w); ++x) {
        for (int y = 0; y < static_cast<int>(gridSize_.h); ++y) {
            if (isMarked(x, y))
                count += !isMarked(x - 1, y) + !isMarked(x + 1, y) + !isMarked(x, y - 1) + !isMarked(x, y + 1);
        }
    }
    return count;
}

void ZRBorderFinder::addPoint(const ZRMapCoordinate& point, PointList& list)
{
    if (list.size() <= 1) {
        list.push_back(point);
        return;
    }
    ZRMapCoordinate& last = list.back();
    const ZRMapCoordinate& previous = list[list.size() - 2];
    if (last != point) {
        // A point straight on moves the last corner instead of adding one: (2, 3), (3, 3), (4, 3)
        // becomes (2, 3), (4, 3).
        if (previous.x == last.x && last.x == point.x)
            last.y = point.y;
        else if (previous.y == last.y && last.y == point.y)
            last.x = point.x;
        else
            list.push_back(point);
    }
    // Returning to the first point closes the outline, and the repeat is dropped. back() is read
    // again because push_back may have invalidated last.
    if (list.back() == list.front())
        list.pop_back();
}

// Null stands for an open side: unmarked, outside the grid, or a code without a single offset. The
// result points into the cells, so it is valid only while findBorder scans.
ZRGrid* ZRBorderFinder::neighbor(const ZRGrid& cell, ZR_GRID_NEIGHBOR code) const
{
    Offset offset{0, 0};
    if (!offsetOf(code, offset))
        return nullptr;
    const int x = cell.x + offset.dx;
    const int y = cell.y + offset.dy;
    return isMarked(x, y) ? &cellAt(x, y) : nullptr;
}

ZRGrid* ZRBorderFinder::neighbor(const ZRGrid& cell, ZR_GRID_MOVE_DIRECTION direction) const
{
    // Move directions 1 to 4 share their codes with the side neighbours.
    return neighbor(cell, static_cast<ZR_GRID_NEIGHBOR>(direction));
}

bool ZRBorderFinder::neighborExist(const ZRGrid& cell, ZR_GRID_NEIGHBOR code) const
{
    switch (code) {
    case ZR_GRID_NEIGHBOR_LEFT:
    case ZR_GRID_NEIGHBOR_TOP:
    case ZR_GRID_NEIGHBOR_RIGHT:
    case ZR_GRID_NEIGHBOR_BOTTOM:
        return neighbor(cell, code) != nullptr;
    case ZR_GRID_NEIGHBOR_ALL_FOUR:
        return neighbor(cell, ZR_GRID_NEIGHBOR_LEFT) && neighbor(cell, ZR_GRID_NEIGHBOR_TOP)
            && neighbor(cell, ZR_GRID_NEIGHBOR_RIGHT) && neighbor(cell, ZR_GRID_NEIGHBOR_BOTTOM);
    default:
        return false;
    }
}

void ZRBorderFinder::visitSharedEdge(ZRGrid& cell, ZR_GRID_EDGE edge, ZRGrid& other, ZR_GRID_EDGE otherEdge)
{
    other.visitState.visitEdge(otherEdge);
    cell.visitState.visitEdge(edge);
}

void ZRBorderFinder::addCorner(const ZRGrid& cell, ZR_GRID_ANGLE angle, PointList& list)
{
    addPoint(cell.cornerPoint(angle), list);
}

void ZRBorderFinder::clearLoop()
{
    loopGrid_ = nullptr;
    loopFromGrid_ = nullptr;
}

ZRGrid& ZRBorderFinder::cellAt(int x, int y) const
{
    return static_cast<ZRGrid*>(grids_[x])[y];
}

// Any tile outside the grid counts as unmarked, so callers can ask about (-1, 0) without a test of
// their own. The sizes are widened to int64_t to compare unsigned sizes with signed coordinates by
// value.
bool ZRBorderFinder::isMarked(int x, int y) const
{
    if (x < 0 || y < 0 || x >= static_cast<int64_t>(gridSize_.w) || y >= static_cast<int64_t>(gridSize_.h))
        return false;
    return static_cast<const unsigned char*>(marks_[x])[y] != 0;
}
