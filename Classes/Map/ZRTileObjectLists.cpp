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

eng::Array* ZRTileObjectLists::find(const ZRMapCoordinate& tile) const
{
    const auto found = slots_.find(packedTile(tile));
    return found == slots_.end() ? nullptr : lists_[found->second].get();
}

eng::Array* ZRTileObjectLists::findOrAdd(const ZRMapCoordinate& tile)
{
    const auto [found, added] = slots_.try_emplace(packedTile(tile), lists_.size());
    if (!added)
        return lists_[found->second].get();
    lists_.emplace_back(eng::Array::createWithCapacity(kListCapacity));
    tiles_.push_back(found->first);
    return lists_.back().get();
}

void ZRTileObjectLists::remove(const ZRMapCoordinate& tile)
{
    const auto found = slots_.find(packedTile(tile));
    if (found == slots_.end())
        return;
    // Released once the lists are consistent again: the release may run code that reads them.
    const eng::RetainPtr<eng::Array> list = std::move(lists_[found->second]);
    slots_.erase(found);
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
    const std::size_t holes = lists_.size() - slots_.size();
    if (holes < kMinimumHolesToCompact || holes <= slots_.size())
        return;
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < lists_.size(); ++slot) {
        if (!lists_[slot])
            continue;
        slots_.find(tiles_[slot])->second = next;
        if (next != slot)
            lists_[next] = std::move(lists_[slot]);
        tiles_[next] = tiles_[slot];
        ++next;
    }
    lists_.resize(next);
    tiles_.resize(next);
}
