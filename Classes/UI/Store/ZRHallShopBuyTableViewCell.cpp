/*
 * Builds one column of two cards and fills it with up to two items. Both cards are created hidden
 * in init, and setupData then shows as many as there are items.
 */
#include "UI/Store/ZRHallShopBuyTableViewCell.h"

#include "UI/Kit/VisibleArea.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

ZRHallShopBuyTableViewCell* ZRHallShopBuyTableViewCell::create()
{
    auto* cell = new ZRHallShopBuyTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRHallShopBuyTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    setScale(VisibleArea::getVisibleRect().size.height / 768.0f);
    lower_ = ZRHallShopTableItemLayer::create();
    upper_ = ZRHallShopTableItemLayer::create();
    // Failing here guarantees that a column from create has both cards.
    if (!lower_ || !upper_)
        return false;
    lower_->setVisible(false);
    lower_->setPosition(eng::Point(0, 0));
    addChild(lower_);
    upper_->setVisible(false);
    // The upper card stands one card height of 314, scaled, above the lower.
    upper_->setPosition(eng::Point(0, 314 * interfaceScale()));
    addChild(upper_);
    return true;
}

// Hides both cards first, so nothing stays from an earlier call. A null array counts as empty, and
// items after the second are ignored.
void ZRHallShopBuyTableViewCell::setupData(eng::Array* items, int page)
{
    upper_->setVisible(false);
    lower_->setVisible(false);
    const std::size_t count = items ? items->count() : 0;
    if (count >= 1) {
        upper_->initWithData(dynamic_cast<eng::Dictionary*>(items->objectAtIndex(0)), page);
        upper_->setVisible(true);
    }
    if (count >= 2) {
        lower_->initWithData(dynamic_cast<eng::Dictionary*>(items->objectAtIndex(1)), page);
        lower_->setVisible(true);
    }
}
