#pragma once

#include <cstdint>

// One tile of the base map. Tile x grows toward the lower right of the screen and tile y
// toward the lower left; (0, 0) is the topmost tile. Negative values are allowed in the type
// but never name a tile of the grid.
struct ZRMapCoordinate {
    int32_t x = 0;
    int32_t y = 0;

    constexpr ZRMapCoordinate() = default;
    constexpr ZRMapCoordinate(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr bool operator==(const ZRMapCoordinate& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const ZRMapCoordinate& other) const { return !(*this == other); }

    // Despite its name this answers whether the tile may be used: true when x >= 0 and
    // y >= 0. The path walker and the placement code rely on exactly this meaning.
    bool isMapCoordinateInvalid() const;
};

// "No tile": stored while nothing is chosen and returned when a search finds no place.
// Compare against it with ==. Constant-initialised, so it is valid before any other static.
inline constexpr ZRMapCoordinate ZR_MAP_COORDINATE_INVALID{-1, -1};
