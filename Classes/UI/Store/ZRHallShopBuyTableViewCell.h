#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class Array;
}
class ZRHallShopTableItemLayer;

// A column of the exchange page: an upper card for its first item and a lower card for the
// second; a place without an item stays hidden.
class ZRHallShopBuyTableViewCell : public eng::TableViewCell {
public:
    static constexpr int kCards = 2;

    static ZRHallShopBuyTableViewCell* create();
    bool init() override;

    // items: the page's items from this column's first one to the end.
    void setupData(eng::Array* items, int page);
    ZRHallShopTableItemLayer* getUpperCard() const { return upper_; }
    ZRHallShopTableItemLayer* getLowerCard() const { return lower_; }

private:
    ZRHallShopBuyTableViewCell() = default;

    ZRHallShopTableItemLayer* upper_ = nullptr;
    ZRHallShopTableItemLayer* lower_ = nullptr;
};
