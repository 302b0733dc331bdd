#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class Array;
}
class ZRHallShopTableItemLayer;

// A row of the shop window: three cards side by side, filled from the first three items it
// is handed; the places without an item stay hidden.
class ZRHallShopTableViewCell : public eng::TableViewCell {
public:
    static constexpr int kCards = 3;

    static ZRHallShopTableViewCell* create();
    bool init() override;

    // items: the page's items from this row's first one to the end.
    void setupData(eng::Array* items, int page);
    // Left, middle and right; null beyond.
    ZRHallShopTableItemLayer* getCard(int index) const;

private:
    ZRHallShopTableViewCell() = default;

    ZRHallShopTableItemLayer* cards_[kCards] = {};
};
