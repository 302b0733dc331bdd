#pragma once

#include "Data/ZRTypes.h"
#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelBMFont;
class Sprite;
}

// A cell of the hall's unlock table: the kind's first-level picture on a card, and "+n".
class ZRHallTableCell : public eng::TableViewCell {
public:
    static ZRHallTableCell* create();

    void setBuilding(ZR_MAP_SUBTYPE_BUILDING type, int count, int level);

    eng::Sprite* getPicture() const { return picture_; }
    eng::LabelBMFont* getCountLabel() const { return countLabel_; }

private:
    ZRHallTableCell() = default;

    eng::Sprite* picture_ = nullptr;         // child, or none
    eng::LabelBMFont* countLabel_ = nullptr;  // child, or none
};
