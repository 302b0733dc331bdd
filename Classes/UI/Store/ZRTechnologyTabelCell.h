#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class Dictionary;
class LabelBMFont;
class Sprite;
}

// One technology of the research table: the technology's picture, its name and level over
// it, and a selection frame shown only on the chosen row.
class ZRTechnologyTabelCell : public eng::TableViewCell {
public:
    static ZRTechnologyTabelCell* createWithIndex(int index);

    bool init() override { return initWithIndex(0); }
    virtual bool initWithIndex(int index);

    // Fills the row from a technology's configuration entry and hides the selection frame.
    void reloadView(const eng::Dictionary* entry);
    void onSelected();

    eng::Sprite* getPicture() const { return picture_; }
    eng::Sprite* getSelectionFrame() const { return selectionFrame_; }
    eng::LabelBMFont* getLabel() const { return label_; }

private:
    ZRTechnologyTabelCell() = default;

    eng::Sprite* picture_ = nullptr;  // children
    eng::Sprite* selectionFrame_ = nullptr;
    eng::LabelBMFont* label_ = nullptr;
};
