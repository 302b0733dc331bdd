#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapCoordinate.h"
#include "engine/base/Array.h"
#include "engine/base/RetainPtr.h"

class ZRMapObject;

// The units (or bullets) of a map filed by tile: one retained list per tile, walked in the
// order the tiles were first filed. A dropped tile leaves its place; filed again, it comes
// last. A walking unit changes lists at every tile, so the tiles of the grid find their list
// through a table; tiles off the grid (units at the map's rim) go through a hash map.
// The lists must not be changed while forEachObject walks them.
class ZRTileObjectLists {
public:
    explicit ZRTileObjectLists(const ZRMapAreaSize& gridSize);
    ZRTileObjectLists(const ZRTileObjectLists&) = delete;
    ZRTileObjectLists& operator=(const ZRTileObjectLists&) = delete;

    // Null when the tile has no list. Inline: a walking unit asks for two lists at every tile.
    eng::Array* find(const ZRMapCoordinate& tile) const
    {
        const std::size_t slot = slotOf(tile);
        return slot == kNoSlot ? nullptr : lists_[slot].get();
    }
    // The tile's list, made empty and filed last when it has none.
    eng::Array* findOrAdd(const ZRMapCoordinate& tile);
    // Drops the tile's list, if any.
    void remove(const ZRMapCoordinate& tile);
    // Every object of every list, tile by tile in filing order.
    void forEachObject(const std::function<void(ZRMapObject*)>& visit) const;

private:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    // The index of a tile in gridSlots_, or kNoSlot for a tile off the grid (negative
    // coordinates wrap to large unsigned ones).
    std::size_t gridIndex(const ZRMapCoordinate& tile) const
    {
        const auto x = static_cast<uint32_t>(tile.x);
        const auto y = static_cast<uint32_t>(tile.y);
        return x < gridSize_.w && y < gridSize_.h ? std::size_t{x} * gridSize_.h + y : kNoSlot;
    }
    // The slot of a tile's list, kNoSlot when it has none.
    std::size_t slotOf(const ZRMapCoordinate& tile) const
    {
        const std::size_t index = gridIndex(tile);
        return index != kNoSlot ? gridSlots_[index] : offGridSlotOf(tile);
    }
    std::size_t offGridSlotOf(const ZRMapCoordinate& tile) const;
    void setSlot(const ZRMapCoordinate& tile, std::size_t slot);
    void clearSlot(const ZRMapCoordinate& tile);
    void compactIfSparse();

    ZRMapAreaSize gridSize_;
    // A removed tile leaves a null list here so that the others keep their slots; the holes
    // are squeezed out once they outnumber the live lists.
    std::vector<eng::RetainPtr<eng::Array>> lists_;
    std::vector<ZRMapCoordinate> tiles_;  // the tile of each slot
    std::size_t liveLists_ = 0;
    std::vector<std::size_t> gridSlots_;  // element x * h + y for tile (x, y)
    std::unordered_map<uint64_t, std::size_t> offGridSlots_;  // by the packed tile
};
