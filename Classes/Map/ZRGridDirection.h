#pragma once

// The vocabulary of the outline tracer, in grid terms: x grows to the right and y grows
// downward, so the y - 1 side of a tile is its upper side.

enum ZR_GRID_MOVE_DIRECTION : int {
    ZR_GRID_MOVE_NONE = 0,
    ZR_GRID_MOVE_LEFT = 1,  // toward x - 1
    ZR_GRID_MOVE_UP = 2,    // toward y - 1
    ZR_GRID_MOVE_RIGHT = 3, // toward x + 1
    ZR_GRID_MOVE_DOWN = 4,  // toward y + 1
};

// A side of a tile.
enum ZR_GRID_EDGE : int {
    ZR_GRID_EDGE_LEFT = 0,   // the x - 1 side
    ZR_GRID_EDGE_TOP = 1,    // the y - 1 side
    ZR_GRID_EDGE_RIGHT = 2,  // the x + 1 side
    ZR_GRID_EDGE_BOTTOM = 3, // the y + 1 side
    ZR_GRID_EDGE_ALL = 4,
};

// A corner of tile (x, y), named by the grid corner point it stands for.
enum ZR_GRID_ANGLE : int {
    ZR_GRID_ANGLE_TOP_LEFT = 0,     // (x, y)
    ZR_GRID_ANGLE_TOP_RIGHT = 1,    // (x + 1, y)
    ZR_GRID_ANGLE_BOTTOM_RIGHT = 2, // (x + 1, y + 1)
    ZR_GRID_ANGLE_BOTTOM_LEFT = 3,  // (x, y + 1)
    ZR_GRID_ANGLE_NONE = 4,
};

// A neighbouring tile. Codes 1 to 4 equal the move directions toward the same tile.
enum ZR_GRID_NEIGHBOR : int {
    ZR_GRID_NEIGHBOR_LEFT = 1,         // (x - 1, y)
    ZR_GRID_NEIGHBOR_TOP = 2,          // (x, y - 1)
    ZR_GRID_NEIGHBOR_RIGHT = 3,        // (x + 1, y)
    ZR_GRID_NEIGHBOR_BOTTOM = 4,       // (x, y + 1)
    ZR_GRID_NEIGHBOR_ALL_FOUR = 5,     // all four of the above
    ZR_GRID_NEIGHBOR_BOTTOM_LEFT = 6,  // (x - 1, y + 1)
    ZR_GRID_NEIGHBOR_TOP_LEFT = 7,     // (x - 1, y - 1)
    ZR_GRID_NEIGHBOR_TOP_RIGHT = 8,    // (x + 1, y - 1)
    ZR_GRID_NEIGHBOR_BOTTOM_RIGHT = 9, // (x + 1, y + 1)
};

// Turns of a walker. A value outside 1 to 4 gives ZR_GRID_MOVE_NONE (forwardDirection
// returns its argument unchanged).
ZR_GRID_MOVE_DIRECTION forwardDirection(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_MOVE_DIRECTION backwardDirection(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_MOVE_DIRECTION leftHandDirection(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_MOVE_DIRECTION rightHandDirection(ZR_GRID_MOVE_DIRECTION direction);

// The sides of a tile as seen by a walker facing the direction; a value outside 1 to 4
// gives ZR_GRID_EDGE_ALL.
ZR_GRID_EDGE forwardEdge(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_EDGE leftHandEdge(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_EDGE rightHandEdge(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_EDGE backwardEdge(ZR_GRID_MOVE_DIRECTION direction);

// The corners of the left and right sides for a walker facing the direction: up points are
// at the front end of a side, down points at its back end. Direction 0 answers as
// direction 1 does; any other value outside 1 to 4 gives ZR_GRID_ANGLE_NONE.
ZR_GRID_ANGLE leftHandUpPoint(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_ANGLE leftHandDownPoint(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_ANGLE rightHandUpPoint(ZR_GRID_MOVE_DIRECTION direction);
ZR_GRID_ANGLE rightHandDownPoint(ZR_GRID_MOVE_DIRECTION direction);
