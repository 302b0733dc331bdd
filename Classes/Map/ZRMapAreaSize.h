#pragma once

#include <cstdint>

// An extent in tiles: w along x, h along y.
struct ZRMapAreaSize {
    uint32_t w = 0;
    uint32_t h = 0;

    constexpr ZRMapAreaSize() = default;
    constexpr ZRMapAreaSize(uint32_t w_, uint32_t h_) : w(w_), h(h_) {}

    bool operator==(const ZRMapAreaSize& other) const;
};
