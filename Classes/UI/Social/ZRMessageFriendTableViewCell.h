#pragma once

#include "engine/scroll/TableViewCell.h"

class ZRButton;
class ZRShadowLabel;

// One row of the friend log, 115 high: the player who added us, whether we are friends
// already, and the button that adds him back.
class ZRMessageFriendTableViewCell : public eng::TableViewCell {
public:
    static constexpr float kRowWidth = 810;
    static constexpr float kRowHeight = 115;
    static constexpr float kAddButtonScale = 0.75f;

    // Null when the button's picture is missing.
    static ZRMessageFriendTableViewCell* create();
    bool init() override;

    ZRShadowLabel* getNameLabel() const { return name_; }
    ZRShadowLabel* getRelationLabel() const { return relation_; }
    ZRButton* getAddButton() const { return add_; }

private:
    ZRMessageFriendTableViewCell() = default;

    // Children.
    ZRShadowLabel* name_ = nullptr;
    ZRShadowLabel* relation_ = nullptr;
    ZRButton* add_ = nullptr;
};
