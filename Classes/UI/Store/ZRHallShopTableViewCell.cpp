/*
 * Builds a shop row's cards once, hidden, and then only refills them: setupData can run repeatedly
 * on the same row, and init fails as a whole if one card cannot be made.
 */
#include "UI/Store/ZRHallShopTableViewCell.h"

#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

ZRHallShopTableViewCell* ZRHallShopTableViewCell::create()
{
    auto* cell = new ZRHallShopTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRHallShopTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    for (int i = 0; i < kCards; ++i) {
        ZRHallShopTableItemLayer* card = ZRHallShopTableItemLayer::create();
        if (!card)
            return false;
        card->setVisible(false);
        // Cards stand 235 scaled units apart: at scale 1 their x is 0, 235 and 470.
        card->setPosition(eng::Point(235 * s * static_cast<float>(i), 0));
        addChild(card);
        cards_[i] = card;
    }
    return true;
}

void ZRHallShopTableViewCell::setupData(eng::Array* items, int page)
{
    // All are hidden first, so a row going from three items to two does not keep showing its old
    // third card.
    for (ZRHallShopTableItemLayer* card : cards_)
        card->setVisible(false);
    const std::size_t count = items ? items->count() : 0;
    for (std::size_t i = 0; i < kCards && i < count; ++i) {
        cards_[i]->initWithData(dynamic_cast<eng::Dictionary*>(items->objectAtIndex(i)), page);
        cards_[i]->setVisible(true);
    }
}

ZRHallShopTableItemLayer* ZRHallShopTableViewCell::getCard(int index) const
{
    return index >= 0 && index < kCards ? cards_[index] : nullptr;
}
