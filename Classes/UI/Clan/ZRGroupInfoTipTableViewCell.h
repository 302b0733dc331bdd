#pragma once

#include "engine/scroll/TableViewCell.h"

// The caption "成员列表" over a clan's member rows, with a line under it.
class ZRGroupInfoTipTableViewCell : public eng::TableViewCell {
public:
    static ZRGroupInfoTipTableViewCell* create();
    bool init() override;

private:
    ZRGroupInfoTipTableViewCell() = default;
};
