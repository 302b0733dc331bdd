/*
 * Lays out one grid row of item tiles and passes taps between them and the row's owner. The owner
 * fills tiles by position in the row, and each tile remembers the item's index in the owner's
 * list. That index comes back in two ways: selectItem returns it for a touched point, and a tile's
 * information button sends it through infoBtnClicked to the owner's handler.
 */
#include "UI/Store/ZRPackageViewCell.h"

#include "engine/base/Array.h"
#include "engine/sprites/Sprite.h"

namespace {

// Plain points, not scaled: the row fills its table's width whatever the screen.
constexpr float kLeftMargin = 10;
constexpr float kTileGap = 5;
constexpr float kBottomMargin = 20;
// Taken off the row's height: 20 for the bottom margin, which leaves 20 above the tile.
constexpr float kHeightMargin = 40;

} // namespace

ZRPackageViewCell* ZRPackageViewCell::create(const eng::Size& size, eng::Object* owner, ZRItemIndexSelector handler)
{
    auto* cell = new ZRPackageViewCell();
    cell->owner_ = owner;
    cell->handler_ = handler;
    return eng::autoreleasedOrNull(cell, cell->initZRPackageViewCell(size));
}

bool ZRPackageViewCell::initZRPackageViewCell(const eng::Size& size)
{
    if (!eng::TableViewCell::init())
        return false;
    size_ = size;
    setContentSize(size);
    // For a row 1040 wide, 20 of margins and 20 of gaps leave 1000, so each tile is 200 wide. The
    // tiles start at 10, 215, 420, 625 and 830, and the last ends at 1030.
    const double width = ((static_cast<double>(size.width) - 2 * kLeftMargin) - kTileGap * (TileCount - 1)) / TileCount;
    const eng::Size tileSize(static_cast<float>(width), size.height - kHeightMargin);
    tiles_.reset(eng::Array::create());
    for (int i = 0; i < TileCount; ++i) {
        // The tile reports to the row, not to the owner directly.
        ZRPropNode* tile = ZRPropNode::create(tileSize, this, static_cast<ZRItemIndexSelector>(&ZRPackageViewCell::infoBtnClicked));
        if (!tile)
            return false;
        tile->setAnchorPoint(eng::Point(0, 0));
        tile->setPosition(eng::Point(kLeftMargin + i * (tileSize.width + kTileGap), kBottomMargin));
        addChild(tile);
        tiles_->addObject(tile);
    }
    return true;
}

ZRPropNode* ZRPackageViewCell::getTile(int tileIndex) const
{
    // The filling methods rely on this check, so a position outside the row is ignored there.
    if (tileIndex < 0 || tileIndex >= TileCount)
        return nullptr;
    return static_cast<ZRPropNode*>(tiles_->objectAtIndex(static_cast<std::size_t>(tileIndex)));
}

void ZRPackageViewCell::resetPropData(int itemIndex, const json_t* item, int tileIndex, const eng::Dictionary* bagConfig)
{
    if (ZRPropNode* tile = getTile(tileIndex))
        tile->resetZRPropNodeData(item, itemIndex, bagConfig);
}

void ZRPackageViewCell::modifyCountLabel(int tileIndex, const std::string& name, int count)
{
    if (ZRPropNode* tile = getTile(tileIndex))
        tile->modifyCountLabel(name, count);
}

int ZRPackageViewCell::selectItem(const eng::Point& point) const
{
    for (int i = 0; i < TileCount; ++i) {
        const ZRPropNode* tile = getTile(i);
        const eng::Sprite* frame = tile->getFrame();
        const eng::Size& size = frame->getContentSize();
        const eng::Point& anchor = frame->getAnchorPoint();
        // Tiles are anchored at their lower left, so adding the frame's position gives row
        // coordinates. A tile at 215 with a frame 100 wide, centred at 100, is hit from 265 to
        // 365.
        const eng::Rect hitArea(tile->getPosition().x + frame->getPosition().x - size.width * anchor.x,
                                tile->getPosition().y + frame->getPosition().y - size.height * anchor.y,
                                size.width, size.height);
        if (hitArea.containsPoint(point))
            return tile->getItemIndex();
    }
    return -1;
}

void ZRPackageViewCell::infoBtnClicked(int itemIndex)
{
    if (owner_ && handler_)
        (owner_->*handler_)(itemIndex);
}
