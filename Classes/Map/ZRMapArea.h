#pragma once

#include <cstdint>

#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapCoordinate.h"

// A rectangle of tiles, held by value: x .. x+w-1 by y .. y+h-1. A building's area is its
// first tile plus its configured size.
struct ZRMapArea {
    ZRMapCoordinate coordinate;
    ZRMapAreaSize size;

    constexpr ZRMapArea() = default;
    constexpr ZRMapArea(const ZRMapCoordinate& coordinate_, const ZRMapAreaSize& size_)
        : coordinate(coordinate_), size(size_)
    {
    }
    constexpr ZRMapArea(int32_t x, int32_t y, uint32_t w, uint32_t h) : coordinate(x, y), size(w, h) {}

    // An area of width or height 0 contains no tile. Bounds are computed in 64 bits, so
    // negative origins and large sizes never wrap around.
    bool mapAreaContainsCoordinate(const ZRMapCoordinate& tile) const;
};
