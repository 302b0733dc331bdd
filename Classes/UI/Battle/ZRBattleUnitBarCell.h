#pragma once

#include <string>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelBMFont;
class Sprite;
}
class ZRBattleUnitItem;

// One troop kind of the troop bar: its picture (grey once none is left), the count left as
// "x%d", the level as a row of '*' and, on the selected row, a highlight behind the picture.
// Cells are reused for other rows as the bar scrolls; setupInfo shows the selection of the
// row the cell now shows, read from the battle record.
class ZRBattleUnitBarCell : public eng::TableViewCell {
public:
    // The cell's size in design units, before the interface scale.
    static constexpr float Width = 93;
    static constexpr float Height = 120;

    // Null (logged) when the highlight picture or the font is missing.
    static ZRBattleUnitBarCell* create();

    bool init() override;

    // Shows the item: count, level, picture, and the selection of the cell's row.
    void setupInfo(const ZRBattleUnitItem& item);
    bool getSelected() const { return selected_; }
    // Shrinks the picture and fades the highlight in, or the reverse.
    void setSelected(bool selected);
    // A new count, pulsed; at 0 the picture turns grey.
    void updateUnitCount(unsigned count);

    // The row the cell shows, set by the bar before setupInfo.
    unsigned getIndex() const { return index_; }
    void setIndex(unsigned index) { index_ = index; }

    eng::Sprite* getHighlight() const { return highlight_; }
    eng::Sprite* getIcon() const { return icon_; }
    eng::LabelBMFont* getCountLabel() const { return countLabel_; }
    eng::LabelBMFont* getLevelLabel() const { return levelLabel_; }
    const std::string& getNormalFrameName() const { return normalFrameName_; }
    const std::string& getEmptyFrameName() const { return emptyFrameName_; }

private:
    ZRBattleUnitBarCell() = default;

    void showFrame(const std::string& name);

    unsigned index_ = 0;
    bool selected_ = false;
    eng::Sprite* highlight_ = nullptr;        // child
    eng::LabelBMFont* countLabel_ = nullptr;  // child
    eng::Sprite* icon_ = nullptr;             // child
    eng::LabelBMFont* levelLabel_ = nullptr;  // child
    std::string normalFrameName_ = "soldier_s1.png";
    std::string emptyFrameName_ = "soldier_s1_lose.png";
};
