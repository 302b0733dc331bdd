/*
 * Answers which way a walker turns, and which side or corner of a tile lies at its hand, from one
 * constant table. Each public function picks a row by direction through rowOf and returns one
 * column of it. Nothing here changes at run time, so the answers depend on the argument alone.
 */
#include "Map/ZRGridDirection.h"

namespace {

// Per-direction answers for directions 0 to 4.
struct DirectionRow {
    // The rows are filled by position, so the order of these fields must match the columns of the
    // table. Several neighbouring fields share a type, so two swapped columns would still compile
    // and turn the walker the wrong way.
    ZR_GRID_MOVE_DIRECTION backward;
    ZR_GRID_MOVE_DIRECTION leftHand;
    ZR_GRID_MOVE_DIRECTION rightHand;
    ZR_GRID_EDGE forwardEdge;
    ZR_GRID_EDGE leftHandEdge;
    ZR_GRID_EDGE rightHandEdge;
    ZR_GRID_EDGE backwardEdge;
    ZR_GRID_ANGLE leftHandUp;
    ZR_GRID_ANGLE leftHandDown;
    ZR_GRID_ANGLE rightHandUp;
    ZR_GRID_ANGLE rightHandDown;
};

// The row index is the direction's enum value, so the rows must stay in the order none, left, up,
// right, down. Since y grows downward, a walker facing left has down at its left hand: row 1 gives
// the bottom side, whose front end is the bottom left corner and whose back end is the bottom
// right one. Row 0 has no turns or single sides, yet carries the corners of row 1.
constexpr DirectionRow kRows[] = {
    {ZR_GRID_MOVE_NONE, ZR_GRID_MOVE_NONE, ZR_GRID_MOVE_NONE,
     ZR_GRID_EDGE_ALL, ZR_GRID_EDGE_ALL, ZR_GRID_EDGE_ALL, ZR_GRID_EDGE_ALL,
     ZR_GRID_ANGLE_BOTTOM_LEFT, ZR_GRID_ANGLE_BOTTOM_RIGHT, ZR_GRID_ANGLE_TOP_LEFT, ZR_GRID_ANGLE_TOP_RIGHT},
    {ZR_GRID_MOVE_RIGHT, ZR_GRID_MOVE_DOWN, ZR_GRID_MOVE_UP,
     ZR_GRID_EDGE_LEFT, ZR_GRID_EDGE_BOTTOM, ZR_GRID_EDGE_TOP, ZR_GRID_EDGE_RIGHT,
     ZR_GRID_ANGLE_BOTTOM_LEFT, ZR_GRID_ANGLE_BOTTOM_RIGHT, ZR_GRID_ANGLE_TOP_LEFT, ZR_GRID_ANGLE_TOP_RIGHT},
    {ZR_GRID_MOVE_DOWN, ZR_GRID_MOVE_LEFT, ZR_GRID_MOVE_RIGHT,
     ZR_GRID_EDGE_TOP, ZR_GRID_EDGE_LEFT, ZR_GRID_EDGE_RIGHT, ZR_GRID_EDGE_BOTTOM,
     ZR_GRID_ANGLE_TOP_LEFT, ZR_GRID_ANGLE_BOTTOM_LEFT, ZR_GRID_ANGLE_TOP_RIGHT, ZR_GRID_ANGLE_BOTTOM_RIGHT},
    {ZR_GRID_MOVE_LEFT, ZR_GRID_MOVE_UP, ZR_GRID_MOVE_DOWN,
     ZR_GRID_EDGE_RIGHT, ZR_GRID_EDGE_TOP, ZR_GRID_EDGE_BOTTOM, ZR_GRID_EDGE_LEFT,
     ZR_GRID_ANGLE_TOP_RIGHT, ZR_GRID_ANGLE_TOP_LEFT, ZR_GRID_ANGLE_BOTTOM_RIGHT, ZR_GRID_ANGLE_BOTTOM_LEFT},
    {ZR_GRID_MOVE_UP, ZR_GRID_MOVE_RIGHT, ZR_GRID_MOVE_LEFT,
     ZR_GRID_EDGE_BOTTOM, ZR_GRID_EDGE_RIGHT, ZR_GRID_EDGE_LEFT, ZR_GRID_EDGE_TOP,
     ZR_GRID_ANGLE_BOTTOM_RIGHT, ZR_GRID_ANGLE_TOP_RIGHT, ZR_GRID_ANGLE_BOTTOM_LEFT, ZR_GRID_ANGLE_TOP_LEFT},
};

// Anything outside 0 to 4 answers with this row.
constexpr DirectionRow kUnknownRow = {
    ZR_GRID_MOVE_NONE, ZR_GRID_MOVE_NONE, ZR_GRID_MOVE_NONE,
    ZR_GRID_EDGE_ALL, ZR_GRID_EDGE_ALL, ZR_GRID_EDGE_ALL, ZR_GRID_EDGE_ALL,
    ZR_GRID_ANGLE_NONE, ZR_GRID_ANGLE_NONE, ZR_GRID_ANGLE_NONE, ZR_GRID_ANGLE_NONE,
};

const DirectionRow& rowOf(ZR_GRID_MOVE_DIRECTION direction)
{
    // Compared as a plain int so that negative values are caught as well as those above 4, before
    // the table is indexed.
    const int index = static_cast<int>(direction);
    return index >= 0 && index <= 4 ? kRows[index] : kUnknownRow;
}

} // namespace

ZR_GRID_MOVE_DIRECTION forwardDirection(ZR_GRID_MOVE_DIRECTION direction)
{
    return direction;
}

ZR_GRID_MOVE_DIRECTION backwardDirection(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).backward;
}

ZR_GRID_MOVE_DIRECTION leftHandDirection(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).leftHand;
}

ZR_GRID_MOVE_DIRECTION rightHandDirection(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).rightHand;
}

ZR_GRID_EDGE forwardEdge(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).forwardEdge;
}

ZR_GRID_EDGE leftHandEdge(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).leftHandEdge;
}

ZR_GRID_EDGE rightHandEdge(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).rightHandEdge;
}

ZR_GRID_EDGE backwardEdge(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).backwardEdge;
}

ZR_GRID_ANGLE leftHandUpPoint(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).leftHandUp;
}

ZR_GRID_ANGLE leftHandDownPoint(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).leftHandDown;
}

ZR_GRID_ANGLE rightHandUpPoint(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).rightHandUp;
}

ZR_GRID_ANGLE rightHandDownPoint(ZR_GRID_MOVE_DIRECTION direction)
{
    return rowOf(direction).rightHandDown;
}
