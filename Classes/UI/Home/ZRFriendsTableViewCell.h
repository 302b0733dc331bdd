#pragma once

#include <string>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Sprite;
}

// One row of the friends list, 77 units high: the friend's name, the honour icon and digits
// under it, an arrow to the right, a divider, the VIP mark beside the name and a highlight
// shown while the row is pressed. Pictures that cannot be had are left out (logged).
class ZRFriendsTableViewCell : public eng::TableViewCell {
public:
    static constexpr float kHeight = 77.0f;

    static ZRFriendsTableViewCell* create();
    bool init() override;

    void onSelected(bool selected);
    // A name wider than the row is shown shortened with an ellipsis.
    void setName(const std::string& name);
    void setHonorScore(int honour);
    // The mark shows for any nonzero value, just right of the name.
    void setIsVip(unsigned long vip);

    // The whole name, however the label shows it.
    const std::string& getName() const;
    eng::LabelAtlas* getHonorLabel() const { return honorLabel_; }
    eng::Sprite* getVipMark() const { return vipMark_; }
    eng::Sprite* getHighlight() const { return highlight_; }
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }

private:
    ZRFriendsTableViewCell() = default;

    void placeVipMark();

    // Children.
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelAtlas* honorLabel_ = nullptr;
    eng::Sprite* honorIcon_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    eng::Sprite* divider_ = nullptr;
    eng::Sprite* highlight_ = nullptr;
    eng::Sprite* vipMark_ = nullptr;
    // The whole name; the label may show it shortened.
    std::string name_;
};
