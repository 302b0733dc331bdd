#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelBMFont;
class Sprite;
}
class ZRSoldierStar;

// One troop kind of the army camp's table: the kind's picture, its level as stars and the
// number of units.
class ZRArmyCampTableCell : public eng::TableViewCell {
public:
    static ZRArmyCampTableCell* create();

    // Rebuilds the cell for a kind (1 to 10) at a level with a count.
    void setSoldier(int kind, int level, int count);

    // The current pieces; null until filled, or where a picture or font is missing.
    eng::Sprite* getIcon() const { return icon_; }
    ZRSoldierStar* getStars() const { return stars_; }
    eng::LabelBMFont* getCountLabel() const { return countLabel_; }

private:
    ZRArmyCampTableCell() = default;

    eng::Sprite* icon_ = nullptr;             // child
    ZRSoldierStar* stars_ = nullptr;          // child
    eng::LabelBMFont* countLabel_ = nullptr;  // child
};
