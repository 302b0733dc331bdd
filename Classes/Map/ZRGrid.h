#pragma once

#include <cstdint>

#include "Map/ZRGridDirection.h"
#include "Map/ZRGridVisitState.h"
#include "Map/ZRMapCoordinate.h"

// One tile's state while the outline tracer runs.
class ZRGrid {
public:
    static constexpr int32_t kNotOnPath = -1;

    ZRGrid(int32_t x_, int32_t y_);

    // Clears the visited sides and takes the tile off the trace.
    void init();

    // The grid corner point of one of the tile's corners; ZR_GRID_ANGLE_NONE and any other
    // unknown value give (0, 0).
    ZRMapCoordinate cornerPoint(ZR_GRID_ANGLE angle) const;

    int32_t x;
    int32_t y;
    // kNotOnPath, or the tile's depth in the trace in progress.
    int32_t pathMark;
    ZRGridVisitState visitState;
};
