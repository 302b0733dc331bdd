#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "Map/ZRMapCoordinate.h"
#include "engine/base/Array.h"
#include "engine/base/RetainPtr.h"

class ZRMapObject;

// The units (or bullets) of a map filed by tile: one retained list per tile, walked in the
// order the tiles were first filed. A dropped tile leaves its place; filed again, it comes
// last. Keyed by the packed tile, since a walking unit changes lists at every tile.
// The lists must not be changed while forEachObject walks them.
class ZRTileObjectLists {
public:
    ZRTileObjectLists() = default;
    ZRTileObjectLists(const ZRTileObjectLists&) = delete;
    ZRTileObjectLists& operator=(const ZRTileObjectLists&) = delete;

    // Null when the tile has no list.
    eng::Array* find(const ZRMapCoordinate& tile) const;
    // The tile's list, made empty and filed last when it has none.
    eng::Array* findOrAdd(const ZRMapCoordinate& tile);
    // Drops the tile's list, if any.
    void remove(const ZRMapCoordinate& tile);
    // Every object of every list, tile by tile in filing order.
    void forEachObject(const std::function<void(ZRMapObject*)>& visit) const;

private:
    // A removed tile leaves a null list here so that the others keep their slots; the holes
    // are squeezed out once they outnumber the live lists.
    std::vector<eng::RetainPtr<eng::Array>> lists_;
    std::vector<uint64_t> tiles_;  // the packed tile of each slot
    std::unordered_map<uint64_t, std::size_t> slots_;

    void compactIfSparse();
};
