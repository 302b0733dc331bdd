#include "Map/ZRTileObjectLists.h"

#include <utility>

#include "Map/ZRMapObject.h"

namespace {

// Below this many holes compaction is not worth a pass over the slots.
constexpr std::size_t kMinimumHolesToCompact = 16;
// Room made once for a tile's list: units walk in groups, and growing a list one unit at a
// time cost more than the rest of a step onto the tile.
constexpr std::size_t kListCapacity = 8;

uint64_t packedTile(const ZRMapCoordinate& tile)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(tile.x)) << 32 | static_cast<uint32_t>(tile.y);
}

}  // namespace

ZRTileObjectLists::ZRTileObjectLists(const ZRMapAreaSize& gridSize)
    : gridSize_(gridSize), gridSlots_(std::size_t{gridSize.w} * gridSize.h, kNoSlot)
{
}

std::size_t ZRTileObjectLists::offGridSlotOf(const ZRMapCoordinate& tile) const
{
    const auto found = offGridSlots_.find(packedTile(tile));
    return found == offGridSlots_.end() ? kNoSlot : found->second;
}

void ZRTileObjectLists::setSlot(const ZRMapCoordinate& tile, std::size_t slot)
{
    const std::size_t index = gridIndex(tile);
    if (index != kNoSlot)
        gridSlots_[index] = slot;
    else
        offGridSlots_[packedTile(tile)] = slot;
}

void ZRTileObjectLists::clearSlot(const ZRMapCoordinate& tile)
{
    const std::size_t index = gridIndex(tile);
    if (index != kNoSlot)
        gridSlots_[index] = kNoSlot;
    else
        offGridSlots_.erase(packedTile(tile));
}

eng::Array* ZRTileObjectLists::findOrAdd(const ZRMapCoordinate& tile)
{
    if (eng::Array* list = find(tile))
        return list;
    setSlot(tile, lists_.size());
    lists_.emplace_back(eng::Array::createWithCapacity(kListCapacity));
    tiles_.push_back(tile);
    ++liveLists_;
    return lists_.back().get();
}

void ZRTileObjectLists::remove(const ZRMapCoordinate& tile)
{
    const std::size_t slot = slotOf(tile);
    if (slot == kNoSlot)
        return;
    // Released once the lists are consistent again: the release may run code that reads them.
    const eng::RetainPtr<eng::Array> list = std::move(lists_[slot]);
    clearSlot(tile);
    --liveLists_;
    compactIfSparse();
}

void ZRTileObjectLists::forEachObject(const std::function<void(ZRMapObject*)>& visit) const
{
    for (const eng::RetainPtr<eng::Array>& list : lists_) {
        if (!list)
            continue;
        for (eng::Object* object : *list)
            visit(static_cast<ZRMapObject*>(object));
    }
}

void ZRTileObjectLists::compactIfSparse()
{
    const std::size_t holes = lists_.size() - liveLists_;
    if (holes < kMinimumHolesToCompact || holes <= liveLists_)
        return;
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < lists_.size(); ++slot) {
        if (!lists_[slot])
            continue;
        setSlot(tiles_[slot], next);
        if (next != slot)
            lists_[next] = std::move(lists_[slot]);
        tiles_[next] = tiles_[slot];
        ++next;
    }
    lists_.resize(next);
    tiles_.resize(next);
}
