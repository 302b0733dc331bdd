/*
 * Lays out a row of two tiles and passes each prize on to the tile at its position. The tiles are
 * made once with the cell and refilled afterwards, so showing other prizes needs no new tiles; an
 * array keeps them by position beside the child list.
 */
#include "UI/Store/ZROpenBoxViewCell.h"

#include "UI/Store/ZROpenBoxNode.h"
#include "engine/base/Array.h"

namespace {

// Plain points: the row fills its table's width whatever the screen.
constexpr float kLeftMargin = 10;
constexpr float kTileGap = 5;
constexpr float kBottomMargin = 30;
constexpr float kHeightMargin = 60;

} // namespace

ZROpenBoxViewCell* ZROpenBoxViewCell::create(const eng::Size& size)
{
    auto* cell = new ZROpenBoxViewCell();
    return eng::autoreleasedOrNull(cell, cell->initZROpenBoxViewCell(size));
}

bool ZROpenBoxViewCell::initZROpenBoxViewCell(const eng::Size& size)
{
    if (!eng::TableViewCell::init())
        return false;
    size_ = size;
    setContentSize(size);
    // Both side margins and the gap come off before halving: a width of 425 gives tiles of 200 at
    // x = 10 and x = 215. The height loses 60, of which 30 lies below the tiles.
    const eng::Size tileSize((size.width - 2 * kLeftMargin - kTileGap) / 2, size.height - kHeightMargin);
    tiles_.reset(eng::Array::create());
    for (int position = 0; position < TileCount; ++position) {
        ZROpenBoxNode* tile = ZROpenBoxNode::create(tileSize);
        if (!tile)
            return false;
        tile->setAnchorPoint(eng::Point(0, 0));
        tile->setPosition(eng::Point(kLeftMargin + position * (tileSize.width + kTileGap), kBottomMargin));
        addChild(tile);
        tiles_->addObject(tile);
    }
    return true;
}

ZROpenBoxNode* ZROpenBoxViewCell::getTile(int position) const
{
    if (position < 0 || position >= TileCount)
        return nullptr;
    return static_cast<ZROpenBoxNode*>(tiles_->objectAtIndex(static_cast<std::size_t>(position)));
}

void ZROpenBoxViewCell::resetPropData(int prizeIndex, const json_t* prize, int position, const eng::Dictionary* bagConfig)
{
    if (ZROpenBoxNode* tile = getTile(position))
        tile->resetZROpenBoxNodeData(prize, prizeIndex, bagConfig);
}
